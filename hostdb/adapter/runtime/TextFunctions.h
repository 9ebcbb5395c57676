#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// Oracle's text functions (concatenation, case-sensitive LIKE, Unicode UPPER, SUBSTR, the trims
// and pads, INSTR, TRANSLATE...) as SQLite functions.
std::span<const ScalarFunction> textFunctions();

} // namespace hostdb::runtime
