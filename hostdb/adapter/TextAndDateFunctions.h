#pragma once

struct sqlite3;

namespace hostdb {

// Oracle's TRANSLATE, TRIM ... FROM, regular expressions, EXTRACT, MONTHS_BETWEEN, NEXT_DAY and
// RAISE_APPLICATION_ERROR as SQLite functions.
void installTextAndDateFunctions(sqlite3 *db);

} // namespace hostdb
