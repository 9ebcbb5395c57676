#include "hostdb/adapter/OracleAdapter.h"

#include "hostdb/adapter/runtime/AggregateFunctions.h"
#include "hostdb/adapter/runtime/DateFunctions.h"
#include "hostdb/adapter/runtime/ErrorFunctions.h"
#include "hostdb/adapter/runtime/NumberFunctions.h"
#include "hostdb/adapter/runtime/RegexpFunctions.h"
#include "hostdb/adapter/runtime/TextFunctions.h"
#include "hostdb/adapter/runtime/WideNumberFunctions.h"

namespace hostdb {

using namespace runtime;

namespace {

// Deterministic, so SQLite reads SYSDATE once per statement, not once per row, as Oracle does.
constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

void installScalars(sqlite3 *db, std::span<const ScalarFunction> functions)
{
    for (const ScalarFunction &f : functions)
        sqlite3_create_function_v2(db, f.name, f.arguments, flags, nullptr, f.body, nullptr,
                                   nullptr, nullptr);
}

// Each function gets a copy of `data` of its own, freed with the connection.
template <typename Data>
void installWithData(sqlite3 *db, const ScalarFunction &function, const Data &data)
{
    sqlite3_create_function_v2(db, function.name, function.arguments, flags, new Data(data),
                               function.body, nullptr, nullptr,
                               [](void *kept) { delete static_cast<Data *>(kept); });
}

void installAggregates(sqlite3 *db, std::span<const AggregateFunction> functions)
{
    for (const AggregateFunction &f : functions)
        sqlite3_create_window_function(db, f.name, f.arguments, flags, nullptr, f.step, f.final,
                                       f.value, f.inverse, nullptr);
}

} // namespace

void installRuntimeFunctions(sqlite3 *db, ServerClock clock, SessionLanguage language)
{
    for (const auto functions : {numberFunctions(), wideNumberFunctions(), textFunctions(),
                                 regexpFunctions(), dateFunctions(), errorFunctions()})
        installScalars(db, functions);
    if (!language)
        language = [] { return QStringLiteral("AMERICAN"); };
    for (const ScalarFunction &conversion : dateConversions())
        installWithData(db, conversion, language);
    if (!clock)
        clock = [] { return QDateTime::currentDateTime(); };
    installWithData(db, sysdateFunction(), clock);
    installAggregates(db, aggregateFunctions());
}

} // namespace hostdb
