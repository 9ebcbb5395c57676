/*
 * Provides the data module's SQL statements from one folder object, built on first use.
 */
#include "data/Statements.h"

static void registerStatements()
{
    Q_INIT_RESOURCE(sql_data);
}

namespace korva::data {

const db::StatementFolder &statements()
{
    static const db::StatementFolder folder(QStringLiteral("data"), registerStatements);
    return folder;
}

} // namespace korva::data
