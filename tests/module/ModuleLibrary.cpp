#include "tests/module/ModuleLibrary.h"

#include <QDir>
#include <dlfcn.h>

namespace korva::test {

ModuleLibrary::ModuleLibrary()
{
    m_handle = dlopen(path().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        m_error = QString::fromLocal8Bit(dlerror());
        return;
    }
    m_dbSync = reinterpret_cast<DBSyncFunction>(symbol("DBSync"));
    m_libExit = reinterpret_cast<LibExitFunction>(symbol("LibExit"));
}

ModuleLibrary::~ModuleLibrary()
{
    if (!m_handle)
        return;
    if (!m_exited)
        libExit();
    dlclose(m_handle);
}

void ModuleLibrary::dbSync(std::uintptr_t databaseHandle) const
{
    m_dbSync(0, databaseHandle, 0);
}

void ModuleLibrary::libExit()
{
    m_exited = true;
    m_libExit();
}

void *ModuleLibrary::symbol(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

QString ModuleLibrary::path()
{
    return QDir(qEnvironmentVariable("KORVA_BINARY_DIR"))
        .filePath(QStringLiteral("lib/libkorva_etiqueta.so"));
}

} // namespace korva::test
