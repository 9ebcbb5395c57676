#include "host/HostEnvironment.h"

#include "host/HostOptions.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

QString noDisplay(const QString &reason)
{
    return QStringLiteral("no display found (%1). Run without a window with --headless, under an "
                          "X server without a screen with xvfb-run -a korva-host ARGUMENTS, or "
                          "through VNC with QT_QPA_PLATFORM=vnc (see the README)")
        .arg(reason);
}

QtMessageHandler qtHandler = nullptr;
// Removed on the way out when Qt's platform fails, where no destructor runs.
QString runtimeFolderPath;

// Qt ends the process when its platform cannot start; the user gets the same advice instead.
void platformFailure(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("xcb"));
        std::fprintf(stderr, "korva-host: %s\n",
                     qPrintable(noDisplay(QStringLiteral("the platform %1 did not start on "
                                                         "DISPLAY=%2")
                                              .arg(platform, qEnvironmentVariable("DISPLAY")))));
        if (!runtimeFolderPath.isEmpty())
            QDir(runtimeFolderPath).removeRecursively();
        std::_Exit(2);
    }
    qtHandler(type, context, message);
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

HostEnvironment::HostEnvironment(const HostOptions &options)
{
    provideRuntimeFolder();
    choosePlatform(options);
}

HostEnvironment::~HostEnvironment()
{
    if (m_runtimeFolder) {
        qunsetenv("XDG_RUNTIME_DIR");
        runtimeFolderPath.clear();
    }
}

void HostEnvironment::provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // Qt wants one for its sockets and warns without it; it is the process's own (mode 0700).
    auto folder = std::make_unique<QTemporaryDir>(
        QDir::temp().filePath(QStringLiteral("korva-host-runtime-XXXXXX")));
    if (!folder->isValid())
        return;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
    runtimeFolderPath = folder->path();
    m_runtimeFolder = std::move(folder);
}

void HostEnvironment::choosePlatform(const HostOptions &options)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qtHandler = qInstallMessageHandler(platformFailure);
        return;
    }
    if (!options.headless) {
        if (!hasDisplay())
            m_failure = noDisplay(QStringLiteral("DISPLAY and WAYLAND_DISPLAY are not set"));
        qtHandler = qInstallMessageHandler(platformFailure);
        return;
    }
    // Headless runs need no display, but the module's windows still need an application. Their
    // pictures are taken from a private X server when one starts: what a display shows.
    if (!options.screenshotsFolder.isEmpty())
        m_display.emplace();
    if (m_display && m_display->isRunning()) {
        m_display->useForQt();
        return;
    }
    if (m_display)
        std::fprintf(stderr, "korva-host: pictures from the offscreen platform: %s\n",
                     qPrintable(m_display->failure()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
