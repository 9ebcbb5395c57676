#pragma once

#include "hostdb/adapter/runtime/FunctionTable.h"

#include <span>

namespace hostdb::runtime {

// The SQLite functions that stop a statement with Oracle's error: a value too large for its
// column, MERGE's unstable rows and RAISE_APPLICATION_ERROR.
std::span<const ScalarFunction> errorFunctions();

} // namespace hostdb::runtime
