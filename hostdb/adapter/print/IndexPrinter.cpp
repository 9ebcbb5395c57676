#include "hostdb/adapter/print/IndexPrinter.h"

#include "hostdb/adapter/sqlite/SqliteText.h"
#include "platform/sqltext/OracleError.h"

#include <QStringList>

namespace hostdb::sql {

using sqlite_text::quoteIdentifier;

namespace {

QString keySql(const IndexKey &key, const Source &table)
{
    if (!table.columns.contains(key.column.name))
        throw OracleError(904, u'"' + key.column.name + QLatin1String("\": invalid identifier"));
    QString sql = quoteIdentifier(key.column.name);
    if (key.function == QLatin1String("UPPER"))
        sql = QLatin1String("ora_upper(") + sql + u')';
    else if (key.function == QLatin1String("LOWER"))
        sql = QLatin1String("ora_lower(") + sql + u')';
    return key.descending ? sql + QLatin1String(" DESC") : sql;
}

} // namespace

QString indexDefinitionSql(const Statement &statement, const NameResolver &resolver)
{
    const IndexDefinition &index = statement.index;
    const Source table = resolver.tableSource(index.table);
    // An index without a schema of its own goes with its table.
    const QString schema =
        statement.target.schema.name.isEmpty() ? table.schema.name : statement.target.schema.name;
    QStringList keys;
    for (const IndexKey &key : index.keys)
        keys.append(keySql(key, table));
    return QLatin1String(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
           quoteIdentifier(sqliteTableName(schema, statement.target.table.name)) +
           QLatin1String(" ON ") +
           quoteIdentifier(sqliteTableName(table.schema.name, table.table.name)) +
           QLatin1String(" (") + keys.join(QLatin1String(", ")) + u')';
}

} // namespace hostdb::sql
