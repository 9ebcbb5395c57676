#pragma once

#include "module/ModuleExports.h"

#include <QString>

namespace korva::test {

// The real module, loaded with dlopen from the build's lib folder for the time of a test.
class ModuleLibrary
{
public:
    ModuleLibrary();
    // Calls LibExit unless done, then unloads.
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    bool isLoaded() const { return m_handle != nullptr; }
    QString error() const { return m_error; }

    void dbSync(std::uintptr_t databaseHandle) const;
    void libExit();
    // Any export by name, or nullptr.
    void *symbol(const char *name) const;

    static QString path();

private:
    void *m_handle = nullptr;
    DBSyncFunction m_dbSync = nullptr;
    LibExitFunction m_libExit = nullptr;
    bool m_exited = false;
    QString m_error;
};

} // namespace korva::test
