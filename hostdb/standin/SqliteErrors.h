#pragma once

#include "platform/sqltext/OracleError.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// Turns a SQLite failure into the error an Oracle server gives for the same fault.
class SqliteErrors
{
public:
    // `systemErrno`: the operating system's error behind an I/O failure, 0 when unknown.
    static OracleError toOracle(int sqliteCode, const QString &message, int systemErrno = 0);
    // The connection's last failure as Oracle's error.
    static OracleError lastFailure(sqlite3 *db);
    // Notes a row change of `sqliteTable` (SQLite's update hook): a full disk is reported for
    // the last table the thread changed, as Oracle names the segment it could not extend.
    static void noteChange(void *, int, const char *database, const char *sqliteTable, long long);
    // Forgets the tables changed by the statements before: a statement starts.
    static void forgetChanges();
    // Notes the table a failed step of `statement` was writing, if it writes one.
    static void noteFailedStep(sqlite3_stmt *statement);
};

} // namespace hostdb
