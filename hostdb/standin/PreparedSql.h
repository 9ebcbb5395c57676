#pragma once

#include "hostdb/adapter/model/ColumnType.h"

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// One SQLite statement prepared on a session's connection, kept by the session between the
// Oracle statements that run it. Values are read straight from the statement's current row.
// Failures throw OracleError.
class PreparedSql
{
public:
    PreparedSql(sqlite3 *db, const QString &sql);
    ~PreparedSql();
    PreparedSql(const PreparedSql &) = delete;
    PreparedSql &operator=(const PreparedSql &) = delete;

    // Positions count from 1; values as BindValue gives them.
    void bind(int position, const QVariant &value);
    // The next row; false at the end, and always once finalized.
    bool step();
    // Rows changed by the last run, as SQLite counts them.
    int changes() const;
    // Ready for new binds; the connection no longer reads for it.
    void reset();
    // Frees the statement before its connection closes; it then has no rows.
    void finalize();

    // The current row's column as ResultValue types it.
    QVariant value(int column, ColumnType type) const;

private:
    [[noreturn]] void fail() const;
    QVariant raw(int column) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace hostdb
