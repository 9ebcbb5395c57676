#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// SUM and AVG as exact decimals, MIN and MAX of numbers wider than a REAL, the single-row check
// of a scalar sub-query and LISTAGG [DISTINCT], each also analytic where Oracle's is.
std::span<const AggregateFunction> aggregateFunctions();

} // namespace hostdb::runtime
