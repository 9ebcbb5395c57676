#pragma once

#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>

struct sqlite3;

namespace hostdb {

class SqliteStatement;

// Inserts rows into one table of a stand-in file through one prepared statement.
class TableWriter
{
public:
    // qualifiedTable is "SCHEMA.TABLE"; values are given in the order of columns.
    TableWriter(sqlite3 *db, const QString &qualifiedTable, const QStringList &columns);
    ~TableWriter();

    void row(std::initializer_list<QVariant> values);
    void row(const QVariantList &values);

private:
    std::unique_ptr<SqliteStatement> m_insert;
    int m_columnCount;
};

} // namespace hostdb
