#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// The single-row check of a scalar sub-query and LISTAGG [DISTINCT], also analytic.
std::span<const AggregateFunction> aggregateFunctions();

// SUM, AVG, and MAX and MIN of numbers wider than a REAL, named by their rows of the built-in
// functions' table.
extern const AggregateFunction oraSum;
extern const AggregateFunction oraAvg;
extern const AggregateFunction oraMax;
extern const AggregateFunction oraMin;

} // namespace hostdb::runtime
