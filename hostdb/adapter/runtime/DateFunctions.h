#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// SYSDATE: installed with a ServerClock of its own as its user data.
const ScalarFunction &sysdateFunction();
// What a write into a DATE column and TO_DATE of a text print: ora_store_date, ora_text_to_date.
std::span<const ScalarFunction> dateConversions();

// The run-time implementations of Oracle's date functions (TO_CHAR and TO_DATE name months and
// days), each named by its row of the built-in functions' table.
extern const ScalarFunction oraAddMonths;
extern const ScalarFunction oraLastDay;
extern const ScalarFunction oraExtract;
extern const ScalarFunction oraMonthsBetween;
extern const ScalarFunction oraNextDay;
extern const ScalarFunction oraToChar;
extern const ScalarFunction oraToDate;

} // namespace hostdb::runtime
