#include "host/HostOptions.h"
#include "host/HostProgram.h"
#include "hostdb/backend/StandInBackend.h"
#include "hostdb/standin/LocalZoneRules.h"
#include "platform/display/VirtualDisplay.h"

#include <QApplication>
#include <cstdio>
#include <optional>

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    hostdb::LocalZoneRules::readOnce();
    const HostOptions options = HostOptions::parse(argumentsOf(argc, argv));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "korva-host: %s\n", qPrintable(options.error));
        return 2;
    }
    if (!options.information.isEmpty()) {
        std::fputs(qPrintable(options.information), stdout);
        return 0;
    }
    // Headless runs need no display, but the module's windows still need an application. Their
    // pictures are taken from a private X server when one starts: what a display shows.
    std::optional<korva::display::VirtualDisplay> display;
    if (options.headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!options.screenshotsFolder.isEmpty())
            display.emplace();
        if (display && display->isRunning()) {
            display->useForQt();
        } else {
            if (display)
                std::fprintf(stderr, "korva-host: pictures from the offscreen platform: %s\n",
                             qPrintable(display->failure()));
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    QApplication application(argc, argv);
    // The stand-in beside Qt's drivers: database/backend chooses among them.
    hostdb::StandInBackend::install();
    return HostProgram(options).run();
}
