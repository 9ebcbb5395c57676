#include "hostdb/adapter/OracleAdapter.h"

#include "hostdb/adapter/print/BuiltinFunctions.h"
#include "hostdb/adapter/runtime/AggregateFunctions.h"
#include "hostdb/adapter/runtime/DateFunctions.h"
#include "hostdb/adapter/runtime/ErrorFunctions.h"
#include "hostdb/adapter/runtime/NumberFunctions.h"
#include "hostdb/adapter/runtime/TextFunctions.h"
#include "hostdb/adapter/runtime/WideNumberFunctions.h"

namespace hostdb {

using namespace runtime;

namespace {

// Deterministic, so SQLite reads SYSDATE once per statement, not once per row, as Oracle does.
constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

// Each registration gets a copy of `data` of its own, freed with the connection.
template <typename Data>
void installWithData(sqlite3 *db, const char *name, int arguments, Body body, const Data &data)
{
    sqlite3_create_function_v2(db, name, arguments, flags, new Data(data), body, nullptr, nullptr,
                               [](void *kept) { delete static_cast<Data *>(kept); });
}

void installScalar(sqlite3 *db, const ScalarFunction &f, const SessionLanguage &language)
{
    const bool anyNumber = f.maxArguments < 0;
    for (int arguments = anyNumber ? -1 : f.minArguments;
         arguments <= (anyNumber ? -1 : f.maxArguments); ++arguments) {
        if (f.namesDates)
            installWithData(db, f.name, arguments, f.body, language);
        else
            sqlite3_create_function_v2(db, f.name, arguments, flags, nullptr, f.body, nullptr,
                                       nullptr, nullptr);
    }
}

void installAggregate(sqlite3 *db, const AggregateFunction &f)
{
    sqlite3_create_window_function(db, f.name, f.arguments, flags, nullptr, f.step, f.final,
                                   f.value, f.inverse, nullptr);
}

} // namespace

void installRuntimeFunctions(sqlite3 *db, ServerClock clock, SessionLanguage language)
{
    if (!language)
        language = [] { return QStringLiteral("AMERICAN"); };
    // What operators and Oracle's own checks print, then what the built-in functions call.
    for (const auto functions : {numberFunctions(), wideNumberFunctions(), textFunctions(),
                                 errorFunctions(), dateConversions()})
        for (const ScalarFunction &f : functions)
            installScalar(db, f, language);
    for (const ScalarFunction *f : sql::BuiltinFunctions::runtimeFunctions())
        installScalar(db, *f, language);
    if (!clock)
        clock = [] { return QDateTime::currentDateTime(); };
    const ScalarFunction &sysdate = sysdateFunction();
    installWithData(db, sysdate.name, sysdate.minArguments, sysdate.body, clock);
    for (const AggregateFunction &f : aggregateFunctions())
        installAggregate(db, f);
    for (const AggregateFunction *f : sql::BuiltinFunctions::runtimeAggregates())
        installAggregate(db, *f);
}

} // namespace hostdb
