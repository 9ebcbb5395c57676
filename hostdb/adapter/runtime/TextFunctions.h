#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// Oracle's concatenation and case-sensitive LIKE, which operators print, as SQLite functions.
std::span<const ScalarFunction> textFunctions();

// The run-time implementations of Oracle's text functions, each named by its row of the
// built-in functions' table.
extern const ScalarFunction oraUpper;
extern const ScalarFunction oraLower;
extern const ScalarFunction oraInitcap;
extern const ScalarFunction oraSubstr;
extern const ScalarFunction oraTrim;
extern const ScalarFunction oraLtrim;
extern const ScalarFunction oraRtrim;
extern const ScalarFunction oraReplace;
extern const ScalarFunction oraLpad;
extern const ScalarFunction oraRpad;
extern const ScalarFunction oraInstr;
extern const ScalarFunction oraLength;
extern const ScalarFunction oraLengthb;
extern const ScalarFunction oraSoundex;
extern const ScalarFunction oraChr;
extern const ScalarFunction oraTranslate;
extern const ScalarFunction oraTrimFrom;

} // namespace hostdb::runtime
