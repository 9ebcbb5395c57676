#include "hostdb/adapter/runtime/AggregateFunctions.h"

#include "hostdb/adapter/runtime/DecimalTotal.h"
#include "hostdb/adapter/runtime/KeptValue.h"
#include "hostdb/adapter/runtime/ListaggRows.h"
#include "hostdb/adapter/runtime/SquaresTotal.h"
#include "hostdb/adapter/values/DecimalValue.h"

#include <memory>

namespace hostdb::runtime {

namespace {

template <typename State> State *stateOf(sqlite3_context *context)
{
    return static_cast<State *>(sqlite3_aggregate_context(context, sizeof(State)));
}

// The state of a group, without making one for a group that had no row.
template <typename State> State *existingStateOf(sqlite3_context *context)
{
    return static_cast<State *>(sqlite3_aggregate_context(context, 0));
}

// A row joins (step) or leaves (inverse) the window of a SUM or AVG.
void changeTotal(sqlite3_context *context, Values argv, bool leaving)
{
    if (isNull(argv[0]))
        return;
    auto *total = stateOf<DecimalTotal>(context);
    if (!total)
        return;
    if (leaving)
        total->leave(argv[0]);
    else
        total->join(argv[0]);
}

void totalStep(sqlite3_context *context, int, Values argv)
{
    changeTotal(context, argv, false);
}

void totalInverse(sqlite3_context *context, int, Values argv)
{
    changeTotal(context, argv, true);
}

// The total of a group that had values; none, with a null result, for a group that had none.
const DecimalTotal *totalOfValues(sqlite3_context *context)
{
    const auto *total = existingStateOf<DecimalTotal>(context);
    if (total && total->hasValues())
        return total;
    sqlite3_result_null(context);
    return nullptr;
}

// A row joins (step) or leaves (inverse) the window of a VARIANCE or STDDEV.
template <bool leaving> void squaresChange(sqlite3_context *context, int, Values argv)
{
    if (isNull(argv[0]))
        return;
    if (auto *total = stateOf<SquaresTotal>(context); total) {
        if (leaving)
            total->leave(argv[0]);
        else
            total->join(argv[0]);
    }
}

// VARIANCE and VAR_POP are 0 for one value, VAR_SAMP is NULL; STDDEV likewise, as the root.
template <bool population, bool zeroForOne, bool root> void deviationFinal(sqlite3_context *context)
{
    const auto *total = existingStateOf<SquaresTotal>(context);
    const std::optional<OracleNumber> variance =
        total ? total->variance(population, zeroForOne) : std::nullopt;
    if (!variance) {
        sqlite3_result_null(context);
        return;
    }
    try {
        DecimalValue::result(context, root ? variance->squareRoot() : *variance);
    } catch (const OracleError &error) {
        resultError(context, error);
    }
}

template <bool population, bool zeroForOne, bool root>
constexpr AggregateFunction deviation(const char *name)
{
    return {name,
            1,
            guarded<squaresChange<false>>,
            deviationFinal<population, zeroForOne, root>,
            deviationFinal<population, zeroForOne, root>,
            guarded<squaresChange<true>>};
}

void sumFinal(sqlite3_context *context)
{
    if (const DecimalTotal *total = totalOfValues(context); total)
        total->resultSum(context);
}

void averageFinal(sqlite3_context *context)
{
    const DecimalTotal *total = totalOfValues(context);
    if (!total)
        return;
    try {
        total->resultAverage(context);
    } catch (const OracleError &error) {
        resultError(context, error);
    }
}

// The value of a scalar sub-query: ORA-01427 when it gives a second row.
struct SingleRow
{
    qint64 rows;
    KeptValue value;
};

void singleRowStep(sqlite3_context *context, int, Values argv)
{
    auto *state = stateOf<SingleRow>(context);
    if (!state)
        return;
    if (++state->rows > 1) {
        resultError(context, OracleError(1427, QStringLiteral("single-row subquery returns more "
                                                              "than one row")));
        return;
    }
    state->value.keep(argv[0]);
}

void singleRowFinal(sqlite3_context *context)
{
    if (auto *state = existingStateOf<SingleRow>(context); state)
        state->value.resultAndFree(context);
    else
        sqlite3_result_null(context);
}

// MAX and MIN of numbers that may be wider than a REAL, compared as decimals.
template <bool greatest> void extremeStep(sqlite3_context *context, int, Values argv)
{
    if (isNull(argv[0]))
        return;
    auto *kept = stateOf<KeptValue>(context);
    if (!kept)
        return;
    if (kept->holdsValue()) {
        const OracleNumber current = DecimalValue::read(kept->value());
        const OracleNumber next = DecimalValue::read(argv[0]);
        if (!(greatest ? current < next : next < current))
            return;
    }
    kept->keep(argv[0]);
}

void extremeFinal(sqlite3_context *context)
{
    if (auto *kept = existingStateOf<KeptValue>(context); kept)
        kept->resultAndFree(context);
    else
        sqlite3_result_null(context);
}

// What SQLite keeps for a LISTAGG group: it zeroes it, and the final step frees what it points
// to.
struct ListaggState
{
    ListaggRows *rows;
};

void listaggStep(sqlite3_context *context, int argc, Values argv)
{
    auto *state = stateOf<ListaggState>(context);
    if (!state)
        return;
    if (!state->rows)
        state->rows = new ListaggRows(argc, argv);
    state->rows->add(argc, argv);
}

template <bool distinct> void listaggFinal(sqlite3_context *context)
{
    auto *state = existingStateOf<ListaggState>(context);
    const std::unique_ptr<ListaggRows> rows(state ? state->rows : nullptr);
    if (rows)
        rows->result(context, distinct);
    else
        sqlite3_result_null(context);
}

// LISTAGG ... OVER (...): the list of the rows in the window so far.
template <bool distinct> void listaggValue(sqlite3_context *context)
{
    auto *state = existingStateOf<ListaggState>(context);
    if (state && state->rows)
        state->rows->result(context, distinct);
    else
        sqlite3_result_null(context);
}

void listaggInverse(sqlite3_context *context, int, Values argv)
{
    auto *state = existingStateOf<ListaggState>(context);
    if (!state || !state->rows || isNull(argv[0]) || state->rows->isEmpty())
        return;
    state->rows->removeFirst();
}

const AggregateFunction aggregates[] = {
    {"ora_single_row", 1, singleRowStep, singleRowFinal, nullptr, nullptr},
    {"ora_listagg", -1, listaggStep, listaggFinal<false>, listaggValue<false>, listaggInverse},
    {"ora_listagg_distinct", -1, listaggStep, listaggFinal<true>, listaggValue<true>,
     listaggInverse},
};

} // namespace

// A final step of SUM or AVG frees nothing, so it also gives the window's value.
const AggregateFunction oraSum{"ora_sum", 1,        guarded<totalStep>,
                               sumFinal,  sumFinal, guarded<totalInverse>};
const AggregateFunction oraAvg{
    "ora_avg", 1, guarded<totalStep>, averageFinal, averageFinal, guarded<totalInverse>};
const AggregateFunction oraVariance = deviation<false, true, false>("ora_variance");
const AggregateFunction oraVarSamp = deviation<false, false, false>("ora_var_samp");
const AggregateFunction oraVarPop = deviation<true, true, false>("ora_var_pop");
const AggregateFunction oraStddev = deviation<false, true, true>("ora_stddev");
const AggregateFunction oraStddevSamp = deviation<false, false, true>("ora_stddev_samp");
const AggregateFunction oraStddevPop = deviation<true, true, true>("ora_stddev_pop");
const AggregateFunction oraMax{"ora_max",    1,       guarded<extremeStep<true>>,
                               extremeFinal, nullptr, nullptr};
const AggregateFunction oraMin{"ora_min",    1,       guarded<extremeStep<false>>,
                               extremeFinal, nullptr, nullptr};

std::span<const AggregateFunction> aggregateFunctions()
{
    return aggregates;
}

} // namespace hostdb::runtime
