#pragma once

#include "platform/sqltext/OracleError.h"

#include <QString>

namespace hostdb {

// Turns a SQLite failure into the error an Oracle server gives for the same fault.
class SqliteErrors
{
public:
    static OracleError toOracle(int sqliteCode, const QString &message);
};

} // namespace hostdb
