/*
 * Reads the local zone rules before the Qt application exists, then hands the arguments to
 * ToolCommands and returns its status.
 */
#include "hostdb/standin/LocalZoneRules.h"
#include "hostdb/tool/ToolCommands.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    hostdb::LocalZoneRules::readOnce();
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ToolCommands(out, err).run(application.arguments());
}
