#include "data/DataStatements.h"

#include "platform/db/StatementResource.h"

static void loadDataStatements()
{
    // The statements live in a static library: their registration must be pulled in by hand.
    Q_INIT_RESOURCE(sql_data);
}

namespace korva::data {

QString statementText(const QString &name)
{
    loadDataStatements();
    return db::statementResource(QStringLiteral(":/sql/data/") + name + QStringLiteral(".sql"));
}

} // namespace korva::data
