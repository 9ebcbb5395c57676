#pragma once

#include "platform/display/VirtualDisplay.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

struct HostOptions;

// What the process needs around it before the application object exists: a private runtime
// folder where the session has none, and a platform for the windows (a private X server for
// headless pictures, offscreen for the rest of headless runs, the display for the window).
class HostEnvironment
{
public:
    explicit HostEnvironment(const HostOptions &options);
    ~HostEnvironment();
    HostEnvironment(const HostEnvironment &) = delete;
    HostEnvironment &operator=(const HostEnvironment &) = delete;

    // Empty when the windows can be shown; else what the user can do instead.
    QString failure() const { return m_failure; }

private:
    void provideRuntimeFolder();
    void choosePlatform(const HostOptions &options);

    std::unique_ptr<QTemporaryDir> m_runtimeFolder;
    std::optional<korva::display::VirtualDisplay> m_display;
    QString m_failure;
};
