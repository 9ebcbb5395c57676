#pragma once

#include "platform/sqltext/SqlToken.h"

#include <vector>

namespace hostdb::sql {

// The most bytes, in UTF-8, a text literal holds: in SQL, and in PL/SQL's own code.
constexpr qsizetype sqlLiteralBytes = 4000;
constexpr qsizetype plsqlLiteralBytes = 32767;

// Refuses a literal of `text` longer than `limit` bytes as Oracle does before it reads further:
// ORA-01704 in SQL, PLS-00172 at the literal's line and column in PL/SQL.
void checkLiteralBounds(const QString &text, const std::vector<SqlToken> &tokens, qsizetype limit);

} // namespace hostdb::sql
