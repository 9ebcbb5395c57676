#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// Comparison, GREATEST and LEAST, and ORDER BY's sort key of numbers that may be wider than a REAL,
// as SQLite functions.
std::span<const ScalarFunction> wideNumberFunctions();

} // namespace hostdb::runtime
