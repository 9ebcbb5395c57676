#pragma once

#include "hostdb/adapter/model/Catalog.h"
#include "hostdb/adapter/model/Translation.h"
#include "hostdb/adapter/runtime/SessionValues.h"
#include "platform/sqltext/OracleError.h"

#include <memory>

struct sqlite3;

namespace hostdb {

// Translates Oracle SQL and PL/SQL for SQLite, caching by statement text and catalog.
// Throws OracleError (ORA-009xx and the like) for what it cannot carry.
std::shared_ptr<const Translation> translate(const QString &oracleText, const Catalog &catalog);

// Translation without the cache, for measuring the first translation.
std::shared_ptr<const Translation> translateUncached(const QString &oracleText,
                                                     const Catalog &catalog);

// Registers on a SQLite connection the helper functions that translations call (Oracle's
// concatenation, DECODE, TO_CHAR, TRUNC, date arithmetic, case-sensitive LIKE, Unicode UPPER...).
// SYSDATE reads the clock given, the workstation's own without one; dates are named in the
// language given, AMERICAN without one.
void installRuntimeFunctions(sqlite3 *db, ServerClock clock = {}, SessionLanguage language = {});

} // namespace hostdb
