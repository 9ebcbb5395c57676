#pragma once

#include "platform/sqltext/OracleError.h"

#include <QString>
#include <optional>

namespace hostdb {

// SQLite's own bounds, some lower than Oracle's: the refusal naming the one a failure of SQLite
// (its message) reports, empty when it reports none.
std::optional<OracleError> sqliteLimitRefusal(const QString &sqliteMessage);

} // namespace hostdb
