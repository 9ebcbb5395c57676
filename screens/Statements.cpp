/*
 * Hands out one shared folder of the screens' SQL statements, built on first use.
 */
#include "screens/Statements.h"

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void registerStatements()
{
    Q_INIT_RESOURCE(sql_screens);
}

namespace korva::screens {

const db::StatementFolder &statements()
{
    static const db::StatementFolder folder(QStringLiteral("screens"), registerStatements);
    return folder;
}

} // namespace korva::screens
