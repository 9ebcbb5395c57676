#pragma once

#include "hostdb/adapter/runtime/FunctionArguments.h"

namespace hostdb::runtime {

// The rows of the tables from which the runtime functions are installed on a connection.

struct ScalarFunction
{
    const char *name;
    int arguments; // -1: any number
    Body body;
};

using Final = void (*)(sqlite3_context *);

struct AggregateFunction
{
    const char *name;
    int arguments; // -1: any number
    Body step;
    Final final;
    // For an analytic function: its value so far, and a row leaving its window; else null.
    Final value;
    Body inverse;
};

} // namespace hostdb::runtime
