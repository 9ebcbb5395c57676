#pragma once

#include "hostdb/adapter/runtime/FunctionArguments.h"

namespace hostdb::runtime {

// The rows of the tables from which the runtime functions are installed on a connection.

struct ScalarFunction
{
    const char *name;
    // Installed for each count from the first to the last; -1: any number.
    int minArguments;
    int maxArguments;
    Body body;
    // Installed with a SessionLanguage of its own as its user data: it names months and days.
    bool namesDates = false;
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
