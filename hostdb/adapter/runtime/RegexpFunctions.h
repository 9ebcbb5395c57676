#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

namespace hostdb::runtime {

// The run-time implementations of Oracle's REGEXP functions, each named by its row of the
// built-in functions' table.
extern const ScalarFunction oraRegexpLike;
extern const ScalarFunction oraRegexpSubstr;
extern const ScalarFunction oraRegexpInstr;
extern const ScalarFunction oraRegexpCount;
extern const ScalarFunction oraRegexpReplace;

} // namespace hostdb::runtime
