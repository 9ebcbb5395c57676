#include "hostdb/adapter/runtime/WideNumberFunctions.h"

#include "hostdb/adapter/values/DecimalValue.h"

namespace hostdb::runtime {

namespace {

// ora_compare(a, b): -1, 0 or 1 as decimals, for values a REAL cannot hold.
void compareNumbers(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const OracleNumber a = DecimalValue::read(argv[0]);
    const OracleNumber b = DecimalValue::read(argv[1]);
    sqlite3_result_int(context, a < b ? -1 : (b < a ? 1 : 0));
}

// ora_narrow(x): x, or NULL for a wide number, which equals no value a column holds.
void narrowNumber(sqlite3_context *context, int, Values argv)
{
    if (DecimalValue::isWide(argv[0]))
        sqlite3_result_null(context);
    else
        sqlite3_result_value(context, argv[0]);
}

// ora_sort_key(x): what ORDER BY sorts a NUMBER by when it may be wider than a REAL.
void numberSortKey(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QByteArray key = DecimalValue::sortKey(DecimalValue::read(argv[0]));
    sqlite3_result_blob(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// ora_greatest(...), ora_least(...): GREATEST and LEAST of numbers that may be wider than a REAL.
template <bool greatest> void extremeOfValues(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    OracleNumber chosen = DecimalValue::read(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const OracleNumber next = DecimalValue::read(argv[i]);
        if (greatest ? chosen < next : next < chosen)
            chosen = next;
    }
    DecimalValue::result(context, chosen);
}

const ScalarFunction functions[] = {
    {"ora_compare", 2, 2, guarded<compareNumbers>},
    {"ora_narrow", 1, 1, guarded<narrowNumber>},
    {"ora_sort_key", 1, 1, guarded<numberSortKey>},
};

} // namespace

const ScalarFunction oraGreatest{"ora_greatest", -1, -1, guarded<extremeOfValues<true>>};
const ScalarFunction oraLeast{"ora_least", -1, -1, guarded<extremeOfValues<false>>};

std::span<const ScalarFunction> wideNumberFunctions()
{
    return functions;
}

} // namespace hostdb::runtime
