#include "host/HostEnvironment.h"
#include "host/HostOptions.h"
#include "host/HostProgram.h"
#include "hostdb/backend/StandInBackend.h"
#include "hostdb/standin/LocalZoneRules.h"

#include <QApplication>
#include <cstdio>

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
    const HostEnvironment environment(options);
    if (!environment.failure().isEmpty()) {
        std::fprintf(stderr, "korva-host: %s\n", qPrintable(environment.failure()));
        return 2;
    }
    QApplication application(argc, argv);
    // The stand-in beside Qt's drivers: database/backend chooses among them.
    hostdb::StandInBackend::install();
    return HostProgram(options).run();
}
