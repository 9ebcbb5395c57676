#pragma once

struct sqlite3;

namespace hostdb {

// Oracle's TRANSLATE, TRIM ... FROM, regular expressions, EXTRACT, MONTHS_BETWEEN and NEXT_DAY
// as SQLite functions.
void installTextAndDateFunctions(sqlite3 *db);

} // namespace hostdb
