#include "hostdb/generator/TableWriter.h"

#include "hostdb/adapter/model/Catalog.h"
#include "hostdb/standin/SqliteStatement.h"

#include <stdexcept>

namespace hostdb {

namespace {

QString insertText(const QString &qualifiedTable, const QStringList &columns)
{
    const QString schema = qualifiedTable.section(QLatin1Char('.'), 0, 0);
    const QString table = qualifiedTable.section(QLatin1Char('.'), 1);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(sqliteTableName(schema, table), columns.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

} // namespace

TableWriter::TableWriter(sqlite3 *db, const QString &qualifiedTable, const QStringList &columns)
    : m_insert(std::make_unique<SqliteStatement>(db, insertText(qualifiedTable, columns))),
      m_columnCount(int(columns.size()))
{
}

TableWriter::~TableWriter() = default;

void TableWriter::row(std::initializer_list<QVariant> values)
{
    if (int(values.size()) != m_columnCount)
        throw std::invalid_argument("row has the wrong number of values");
    int position = 1;
    for (const QVariant &value : values)
        m_insert->bind(position++, value);
    m_insert->run();
}

void TableWriter::row(const QVariantList &values)
{
    if (int(values.size()) != m_columnCount)
        throw std::invalid_argument("row has the wrong number of values");
    for (int i = 0; i < m_columnCount; ++i)
        m_insert->bind(i + 1, values[i]);
    m_insert->run();
}

} // namespace hostdb
