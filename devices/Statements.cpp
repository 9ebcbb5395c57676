/*
 * Provides the peripheral settings' SQL statements from one folder object, built on first use.
 */
#include "devices/Statements.h"

static void registerStatements()
{
    Q_INIT_RESOURCE(sql_devices);
}

namespace korva::devices {

const db::StatementFolder &statements()
{
    static const db::StatementFolder folder(QStringLiteral("devices"), registerStatements);
    return folder;
}

} // namespace korva::devices
