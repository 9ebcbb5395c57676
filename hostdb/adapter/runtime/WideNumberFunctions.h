#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// Comparison, the narrowing that lets an index serve an equality, and ORDER BY's sort key of
// numbers that may be wider than a REAL, as SQLite functions.
std::span<const ScalarFunction> wideNumberFunctions();

// GREATEST and LEAST of numbers that may be wider than a REAL, named by their rows of the
// built-in functions' table.
extern const ScalarFunction oraGreatest;
extern const ScalarFunction oraLeast;

} // namespace hostdb::runtime
