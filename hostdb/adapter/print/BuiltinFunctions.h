#pragma once

#include "hostdb/adapter/print/PrintedExpr.h"
#include "hostdb/adapter/runtime/FunctionTable.h"

#include <vector>

namespace hostdb::sql {

// Oracle's built-in SQL functions, a row each: how a call is written for SQLite, and the run-time
// function it calls where SQLite has none.
class BuiltinFunctions
{
public:
    struct Signature
    {
        int minArguments;
        int maxArguments;
        bool aggregate;
    };

    static const Signature *find(const QString &name);
    static PrintedExpr print(const QString &name, const std::vector<PrintedExpr> &arguments,
                             bool distinct);
    // The run-time functions the rows call, to be installed on every connection.
    static const std::vector<const runtime::ScalarFunction *> &runtimeFunctions();
    static const std::vector<const runtime::AggregateFunction *> &runtimeAggregates();
    // A value as Oracle converts it to text implicitly (dates in the session's date format).
    static QString asText(const PrintedExpr &value);
    // A value read as a DATE, with TO_DATE's further arguments: a text in the model alone (the
    // session's without one); a value that may be a bind also as a date's stored text.
    static PrintedExpr asDate(const PrintedExpr &value, const QString &further = {});
    // Oracle's concatenation of several operands.
    static PrintedExpr concatenation(const std::vector<PrintedExpr> &operands);
    // What a NUMBER that may be wider than a REAL sorts and matches by.
    static QString sortKey(const QString &sql);
};

} // namespace hostdb::sql
