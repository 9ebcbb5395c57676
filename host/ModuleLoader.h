#pragma once

#include "module/ModuleExports.h"

#include <QString>

// The module library loaded with dlopen, its exports resolved. Unloading calls LibExit first when
// DBSync was called and LibExit was not.
class ModuleLoader
{
public:
    // Throws std::runtime_error when the library cannot be loaded or lacks DBSync or LibExit.
    explicit ModuleLoader(const QString &path);
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader &) = delete;
    ModuleLoader &operator=(const ModuleLoader &) = delete;

    QString path() const { return m_path; }
    void dbSync(std::uintptr_t databaseHandle);
    void libExit();
    // An export by name, or nullptr when the module has none.
    void *symbol(const char *name) const;

    // libkorva_etiqueta.so beside the program, else in ../lib from it, else where it was
    // installed.
    static QString defaultPath();

private:
    QString m_path;
    void *m_library = nullptr;
    DBSyncFunction m_dbSync = nullptr;
    LibExitFunction m_libExit = nullptr;
    bool m_synchronized = false;
    bool m_exited = false;
};
