#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// Oracle's REGEXP_LIKE, REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_COUNT and REGEXP_REPLACE as SQLite
// functions.
std::span<const ScalarFunction> regexpFunctions();

} // namespace hostdb::runtime
