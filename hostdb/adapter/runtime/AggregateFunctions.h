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
// VARIANCE, VAR_SAMP, VAR_POP and the STDDEV of each, also analytic.
extern const AggregateFunction oraVariance;
extern const AggregateFunction oraVarSamp;
extern const AggregateFunction oraVarPop;
extern const AggregateFunction oraStddev;
extern const AggregateFunction oraStddevSamp;
extern const AggregateFunction oraStddevPop;

} // namespace hostdb::runtime
