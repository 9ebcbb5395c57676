#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// Oracle's SYSDATE, TO_CHAR, TO_DATE, ADD_MONTHS, LAST_DAY, EXTRACT, MONTHS_BETWEEN and NEXT_DAY
// as SQLite functions.
std::span<const ScalarFunction> dateFunctions();
// The conversions that name months and days: each is installed with a SessionLanguage of its
// own as its user data.
std::span<const ScalarFunction> dateConversions();
// SYSDATE: installed with a ServerClock of its own as its user data.
const ScalarFunction &sysdateFunction();

} // namespace hostdb::runtime
