#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// Oracle's arithmetic of numbers and dates, TO_NUMBER, ROUND and TRUNC, MOD, POWER and the
// other numeric functions, and the row limits of ROWNUM, as SQLite functions.
std::span<const ScalarFunction> numberFunctions();

} // namespace hostdb::runtime
