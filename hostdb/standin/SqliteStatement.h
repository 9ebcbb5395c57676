#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// A prepared statement on a raw SQLite connection, finalized on destruction. Failures throw
// SqliteFailure.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Positions count from 1. Integral doubles bind as integers; null and invalid bind NULL.
    void bind(int position, const QVariant &value);
    // true while there is a row.
    bool step();
    // Runs to the end and readies the statement for new binds.
    void run();
    void reset();

    bool isNull(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const;

    // Runs a script of several statements.
    static void execScript(sqlite3 *db, const QString &script);

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace hostdb
