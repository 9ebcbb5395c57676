#pragma once

#include "host/HostOptions.h"

#include <QString>
#include <memory>

class HostDatabase;
class ModuleLoader;
class VirtualReader;

// The demo host's run: open the database, load the module, hand over, then either run headless
// steps or offer the window; LibExit and unloading on the way out.
class HostProgram
{
public:
    explicit HostProgram(const HostOptions &options);
    ~HostProgram();
    HostProgram(const HostProgram &) = delete;
    HostProgram &operator=(const HostProgram &) = delete;

    // The process's exit code; failures are printed on stderr.
    int run();

private:
    // The current company, then the hand-over and DBSync.
    void startSession();
    void handOver();
    QString summary();
    int runHeadless(VirtualReader *reader);
    int runWindow();
    int runCheck();
    void writeScreenshot(class QWidget *window, const QString &name) const;

    HostOptions m_options;
    std::unique_ptr<HostDatabase> m_database;
    std::unique_ptr<ModuleLoader> m_module;
};
