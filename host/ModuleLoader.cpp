#include "host/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <stdexcept>

namespace {

const QString libraryName = QStringLiteral("libkorva_etiqueta.so");

} // namespace

ModuleLoader::ModuleLoader(const QString &path) : m_path(path)
{
    m_library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        throw std::runtime_error("Cannot load the module: " + std::string(dlerror()));
    m_dbSync = reinterpret_cast<DBSyncFunction>(symbol("DBSync"));
    m_libExit = reinterpret_cast<LibExitFunction>(symbol("LibExit"));
    if (!m_dbSync || !m_libExit) {
        dlclose(m_library);
        throw std::runtime_error("The module " + path.toStdString() +
                                 " does not export DBSync and LibExit");
    }
}

ModuleLoader::~ModuleLoader()
{
    try {
        if (m_synchronized && !m_exited)
            libExit();
    } catch (...) {
        // Unloading goes on: the host is leaving.
    }
    dlclose(m_library);
}

void ModuleLoader::dbSync(std::uintptr_t databaseHandle)
{
    m_synchronized = true;
    m_dbSync(0, databaseHandle, 0);
}

void ModuleLoader::libExit()
{
    m_exited = true;
    m_libExit();
}

void *ModuleLoader::symbol(const char *name) const
{
    return dlsym(m_library, name);
}

QString ModuleLoader::defaultPath()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // Beside the program, in the build tree's lib, then where the install put it.
    const QStringList candidates{
        programFolder.filePath(libraryName),
        programFolder.filePath(QStringLiteral("../lib/") + libraryName),
        programFolder.filePath(QStringLiteral(KORVA_INSTALLED_MODULE_DIR "/") + libraryName)};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates.at(1));
}
