/*
 * Hands out the SQL statements of this folder through one object made on first use.
 */
#include "labels/Statements.h"

// Kept at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void registerStatements()
{
    Q_INIT_RESOURCE(sql_labels);
}

namespace korva::labels {

const db::StatementFolder &statements()
{
    static const db::StatementFolder folder(QStringLiteral("labels"), registerStatements);
    return folder;
}

} // namespace korva::labels
