#include "hostdb/adapter/model/Catalog.h"

namespace hostdb {

QString sqliteTableName(const QString &schema, const QString &table)
{
    const QString owner = schema.isEmpty() ? QStringLiteral("KORVA") : schema;
    return (owner + QLatin1String("__") + table).toLower();
}

QString sqliteRoutineName(const QString &qualifiedName)
{
    QString name = qualifiedName.toLower();
    name.replace(QLatin1Char('.'), QLatin1String("__"));
    return name;
}

} // namespace hostdb
