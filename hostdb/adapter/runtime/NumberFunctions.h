#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// Oracle's arithmetic of numbers and dates and the row limits of ROWNUM, which operators and
// clauses print, as SQLite functions.
std::span<const ScalarFunction> numberFunctions();

// The run-time implementations of Oracle's numeric functions, each named by its row of the
// built-in functions' table.
extern const ScalarFunction oraToNumber;
extern const ScalarFunction oraTrunc;
extern const ScalarFunction oraRound;
extern const ScalarFunction oraSign;
extern const ScalarFunction oraAbs;
extern const ScalarFunction oraFloor;
extern const ScalarFunction oraCeil;
extern const ScalarFunction oraMod;
extern const ScalarFunction oraPower;
extern const ScalarFunction oraSqrt;
extern const ScalarFunction oraLn;
extern const ScalarFunction oraLog;
extern const ScalarFunction oraExp;
extern const ScalarFunction oraBitand;
extern const ScalarFunction oraRemainder;
extern const ScalarFunction oraWidthBucket;

} // namespace hostdb::runtime
