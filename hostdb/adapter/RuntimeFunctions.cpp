#include "hostdb/adapter/OracleAdapter.h"

#include "hostdb/adapter/DecimalValue.h"
#include "hostdb/adapter/FunctionArguments.h"
#include "hostdb/adapter/OracleFormat.h"
#include "hostdb/adapter/OracleText.h"
#include "hostdb/adapter/TextAndDateFunctions.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace hostdb {

using namespace runtime;

namespace {

void sysdate(sqlite3_context *context, int, Values)
{
    resultDate(context, (*static_cast<const ServerClock *>(sqlite3_user_data(context)))());
}

void concat(sqlite3_context *context, int argc, Values argv)
{
    QString out;
    for (int i = 0; i < argc; ++i)
        out += textOf(argv[i]);
    if (out.size() > qsizetype(4 * 32767))
        throw OracleError(1489, QStringLiteral("result of string concatenation is too long"));
    resultText(context, out);
}

// The language of the call's NLS parameter, else the session's.
const DateLanguage &dateLanguage(sqlite3_context *context, int argc, Values argv, int parameter)
{
    if (argc > parameter)
        return DateLanguage::ofParameter(textOf(argv[parameter]));
    return DateLanguage::ofSession(
        (*static_cast<const SessionLanguage *>(sqlite3_user_data(context)))());
}

// ora_to_char(value, kind [, model [, nls]]); kind is what the translator knew: 'D', 'N', 'T'
// or '?'.
void toChar(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString kind = textOf(argv[1]);
    sqlite3_value *value = argv[0];
    const bool numeric =
        sqlite3_value_type(value) == SQLITE_INTEGER || sqlite3_value_type(value) == SQLITE_FLOAT;
    std::optional<QDateTime> date;
    if (!numeric && kind != QLatin1String("N") && kind != QLatin1String("T"))
        date = dateOf(value);
    if (kind == QLatin1String("D") && !date)
        date = requiredDate(value);
    if (date) {
        const QString model = argc > 2 ? textOf(argv[2]) : OracleFormat::sessionDateFormat();
        resultText(context,
                   OracleFormat::formatDate(*date, model, dateLanguage(context, argc, argv, 3)));
        return;
    }
    if (argc < 3) {
        resultText(context, textOf(value));
        return;
    }
    resultText(context, OracleFormat::formatNumber(numberOf(value), textOf(argv[2])));
}

void toDate(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString model = argc > 1 ? textOf(argv[1]) : OracleFormat::sessionDateFormat();
    resultDate(context, OracleFormat::parseDate(textOf(argv[0]), model,
                                                dateLanguage(context, argc, argv, 2)));
}

void toNumber(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    DecimalValue::result(context, DecimalValue::read(argv[0]));
}

void truncOrRound(sqlite3_context *context, int argc, Values argv, bool round)
{
    requireValues(argc, argv);
    if (const std::optional<QDateTime> date = dateOf(argv[0]); date) {
        const QString model = argc > 1 ? textOf(argv[1]) : QStringLiteral("DD");
        resultDate(context, round ? OracleFormat::roundDate(*date, model)
                                  : OracleFormat::truncateDate(*date, model));
        return;
    }
    const int places = int(std::clamp<qint64>(argc > 1 ? integerOf(argv[1]) : 0, -200, 200));
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && places >= 0) {
        sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
        return;
    }
    const OracleNumber value = DecimalValue::read(argv[0]);
    DecimalValue::result(context, round ? value.rounded(places) : value.truncated(places));
}

void trunc(sqlite3_context *context, int argc, Values argv)
{
    truncOrRound(context, argc, argv, false);
}

void round(sqlite3_context *context, int argc, Values argv)
{
    truncOrRound(context, argc, argv, true);
}

bool bothIntegers(Values argv)
{
    return sqlite3_value_type(argv[0]) == SQLITE_INTEGER &&
           sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
}

// Sums and products of any number of terms: 64-bit integers while they last, then decimal.
template <bool (*integerStep)(qint64, qint64, qint64 *),
          OracleNumber (*decimalStep)(const OracleNumber &, const OracleNumber &)>
OracleNumber fold(int argc, Values argv, int skipped, qint64 start)
{
    qint64 integer = start;
    std::optional<OracleNumber> decimal;
    for (int i = 0; i < argc; ++i) {
        if (i == skipped)
            continue;
        qint64 next = 0;
        if (!decimal && sqlite3_value_type(argv[i]) == SQLITE_INTEGER &&
            !integerStep(integer, sqlite3_value_int64(argv[i]), &next)) {
            integer = next;
            continue;
        }
        if (!decimal)
            decimal = OracleNumber(integer);
        decimal = decimalStep(*decimal, DecimalValue::read(argv[i]));
    }
    return decimal ? *decimal : OracleNumber(integer);
}

bool integerSum(qint64 a, qint64 b, qint64 *result)
{
    return __builtin_add_overflow(a, b, result);
}

bool integerProduct(qint64 a, qint64 b, qint64 *result)
{
    return __builtin_mul_overflow(a, b, result);
}

OracleNumber decimalSum(const OracleNumber &a, const OracleNumber &b)
{
    return a + b;
}

OracleNumber decimalProduct(const OracleNumber &a, const OracleNumber &b)
{
    return a * b;
}

// ora_add(a, b, ...): numbers summed, or the one date among them moved by the others' days.
void add(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    int dateIndex = -1;
    std::optional<QDateTime> date;
    for (int i = 0; i < argc; ++i) {
        if (std::optional<QDateTime> found = dateOf(argv[i]); found) {
            if (date)
                throw OracleError(975, QStringLiteral("date + date not allowed"));
            date = found;
            dateIndex = i;
        }
    }
    const OracleNumber sum = fold<integerSum, decimalSum>(argc, argv, dateIndex, 0);
    if (date)
        resultDate(context, OracleFormat::addDays(*date, sum.toDouble()));
    else
        DecimalValue::result(context, sum);
}

void subtract(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const std::optional<QDateTime> left = dateOf(argv[0]);
    const std::optional<QDateTime> right = dateOf(argv[1]);
    if (left && right) {
        DecimalValue::result(context,
                             OracleNumber(right->secsTo(*left)) / OracleNumber(qint64(86400)));
        return;
    }
    if (right)
        throw OracleError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
    if (left) {
        resultDate(context, OracleFormat::addDays(*left, -numberOf(argv[1])));
        return;
    }
    qint64 difference = 0;
    if (bothIntegers(argv) && !__builtin_sub_overflow(sqlite3_value_int64(argv[0]),
                                                      sqlite3_value_int64(argv[1]), &difference)) {
        sqlite3_result_int64(context, difference);
        return;
    }
    DecimalValue::result(context, DecimalValue::read(argv[0]) - DecimalValue::read(argv[1]));
}

void multiply(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    DecimalValue::result(context, fold<integerProduct, decimalProduct>(argc, argv, -1, 1));
}

void divide(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    if (bothIntegers(argv)) {
        const qint64 a = sqlite3_value_int64(argv[0]);
        const qint64 b = sqlite3_value_int64(argv[1]);
        if (b != 0 && b != -1 && a % b == 0) {
            sqlite3_result_int64(context, a / b);
            return;
        }
    }
    DecimalValue::result(context, DecimalValue::read(argv[0]) / DecimalValue::read(argv[1]));
}

void like(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    std::optional<QChar> escape;
    if (argc > 2) {
        const QString text = textOf(argv[2]);
        if (text.size() != 1)
            throw OracleError(1425, QStringLiteral("escape character must be character string of "
                                                   "length 1"));
        escape = text.at(0);
    }
    sqlite3_result_int(context, OracleText::like(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

void upper(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, textOf(argv[0]).toUpper());
}

void lower(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, textOf(argv[0]).toLower());
}

void initcap(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, OracleText::initcap(textOf(argv[0])));
}

void substr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    std::optional<double> length;
    if (argc > 2)
        length = numberOf(argv[2]);
    const std::optional<QString> part =
        OracleText::substr(textOf(argv[0]), numberOf(argv[1]), length);
    resultText(context, part.value_or(QString()));
}

void trimBoth(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, OracleText::trim(textOf(argv[0]), QStringLiteral(" "), true, true));
}

void trimSide(sqlite3_context *context, int argc, Values argv, bool leading)
{
    requireValues(argc, argv);
    const QString set = argc > 1 ? textOf(argv[1]) : QStringLiteral(" ");
    resultText(context, OracleText::trim(textOf(argv[0]), set, leading, !leading));
}

void ltrim(sqlite3_context *context, int argc, Values argv)
{
    trimSide(context, argc, argv, true);
}

void rtrim(sqlite3_context *context, int argc, Values argv)
{
    trimSide(context, argc, argv, false);
}

void replace(sqlite3_context *context, int argc, Values argv)
{
    if (isNull(argv[0]))
        throw NullResult();
    resultText(context, OracleText::replace(textOf(argv[0]), textOf(argv[1]),
                                            argc > 2 ? textOf(argv[2]) : QString()));
}

void pad(sqlite3_context *context, int argc, Values argv, bool left)
{
    requireValues(argc, argv);
    const QString fill = argc > 2 ? textOf(argv[2]) : QStringLiteral(" ");
    resultText(context, OracleText::pad(textOf(argv[0]), integerOf(argv[1]), fill, left));
}

void lpad(sqlite3_context *context, int argc, Values argv)
{
    pad(context, argc, argv, true);
}

void rpad(sqlite3_context *context, int argc, Values argv)
{
    pad(context, argc, argv, false);
}

void instr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const qint64 position = argc > 2 ? integerOf(argv[2]) : 1;
    const qint64 occurrence = argc > 3 ? integerOf(argv[3]) : 1;
    sqlite3_result_int64(context,
                         OracleText::instr(textOf(argv[0]), textOf(argv[1]), position, occurrence));
}

void length(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    sqlite3_result_int64(context, textOf(argv[0]).size());
}

void chr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const qint64 code = integerOf(argv[0]);
    if (code < 1 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        throw NullResult();
    const auto codePoint = char32_t(code);
    resultText(context, QString::fromUcs4(&codePoint, 1));
}

void addMonths(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const qint64 months = integerOf(argv[1]);
    if (std::llabs(months) > 120000)
        throw OracleError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and "
                                               "not be 0"));
    resultDate(context, OracleFormat::addMonths(requiredDate(argv[0]), int(months)));
}

void lastDay(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QDateTime date = requiredDate(argv[0]);
    const QDate day(date.date().year(), date.date().month(), date.date().daysInMonth());
    resultDate(context, QDateTime(day, date.time(), Qt::UTC));
}

void sign(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const double value = numberOf(argv[0]);
    sqlite3_result_int(context, value > 0 ? 1 : value < 0 ? -1 : 0);
}

void absValue(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const OracleNumber value = DecimalValue::read(argv[0]);
    DecimalValue::result(context, value.sign() < 0 ? -value : value);
}

void floorValue(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    DecimalValue::result(context, DecimalValue::read(argv[0]).floor());
}

void ceilValue(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    DecimalValue::result(context, DecimalValue::read(argv[0]).ceil());
}

void mod(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    if (bothIntegers(argv)) {
        const qint64 a = sqlite3_value_int64(argv[0]);
        const qint64 b = sqlite3_value_int64(argv[1]);
        sqlite3_result_int64(context, b == 0 ? a : b == -1 ? 0 : a % b);
        return;
    }
    DecimalValue::result(context, DecimalValue::read(argv[0]).mod(DecimalValue::read(argv[1])));
}

void power(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const OracleNumber base = DecimalValue::read(argv[0]);
    const std::optional<qint64> exponent = DecimalValue::read(argv[1]).toInt64();
    if (!exponent || *exponent < -1000 || *exponent > 1000) {
        const double value = std::pow(base.toDouble(), numberOf(argv[1]));
        if (!std::isfinite(value))
            throw OracleError(1426, QStringLiteral("numeric overflow"));
        DecimalValue::result(context, OracleNumber::fromDouble(value));
        return;
    }
    // Whole powers by squaring, exact while the digits last.
    OracleNumber result(qint64(1));
    OracleNumber square = base;
    for (qint64 n = *exponent < 0 ? -*exponent : *exponent; n > 0; n /= 2) {
        if (n % 2 == 1)
            result = result * square;
        if (n > 1)
            square = square * square;
    }
    DecimalValue::result(context, *exponent < 0 ? OracleNumber(qint64(1)) / result : result);
}

// How many rows ROWNUM < n (strict) or ROWNUM <= n lets through.
void rownumLimit(sqlite3_context *context, int, Values argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_int(context, 0);
        return;
    }
    const double bound = numberOf(argv[0]);
    const bool strict = sqlite3_value_int(argv[1]) != 0;
    double rows = strict ? std::ceil(bound) - 1 : std::floor(bound);
    rows = std::clamp(rows, 0.0, 9.0e18);
    sqlite3_result_int64(context, std::isfinite(rows) ? qint64(rows) : 0);
}

// SUM and AVG: 64-bit integers while they last, decimal from the first fraction or overflow on.
struct DecimalTotal
{
    bool decimal;
    qint64 integerSum;
    qint64 count;
    OracleNumber sum; // valid once `decimal`
};

// A non-null value joins (step) or leaves (inverse) the total.
void changeTotal(sqlite3_context *context, Values argv, bool leaving)
{
    if (isNull(argv[0]))
        return;
    auto *total =
        static_cast<DecimalTotal *>(sqlite3_aggregate_context(context, sizeof(DecimalTotal)));
    if (!total)
        return;
    try {
        total->count += leaving ? -1 : 1;
        qint64 next = 0;
        if (!total->decimal && sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
            const qint64 value = sqlite3_value_int64(argv[0]);
            const bool overflow = leaving ? __builtin_sub_overflow(total->integerSum, value, &next)
                                          : __builtin_add_overflow(total->integerSum, value, &next);
            if (!overflow) {
                total->integerSum = next;
                return;
            }
        }
        if (!total->decimal) {
            new (&total->sum) OracleNumber(total->integerSum);
            total->decimal = true;
        }
        const OracleNumber value = DecimalValue::read(argv[0]);
        total->sum = leaving ? total->sum - value : total->sum + value;
    } catch (const OracleError &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void totalStep(sqlite3_context *context, int, Values argv)
{
    changeTotal(context, argv, false);
}

// A row leaving the window of an analytic SUM or AVG.
void totalInverse(sqlite3_context *context, int, Values argv)
{
    changeTotal(context, argv, true);
}

OracleNumber totalOf(const DecimalTotal &total)
{
    return total.decimal ? total.sum : OracleNumber(total.integerSum);
}

// The total of a group that had values; none, with a null result, for a group that had none.
const DecimalTotal *totalOfValues(sqlite3_context *context)
{
    const auto *total = static_cast<DecimalTotal *>(sqlite3_aggregate_context(context, 0));
    if (total && total->count != 0)
        return total;
    sqlite3_result_null(context);
    return nullptr;
}

void sumFinal(sqlite3_context *context)
{
    const DecimalTotal *total = totalOfValues(context);
    if (!total)
        return;
    if (!total->decimal)
        sqlite3_result_int64(context, total->integerSum);
    else
        DecimalValue::result(context, total->sum);
}

void averageFinal(sqlite3_context *context)
{
    const DecimalTotal *total = totalOfValues(context);
    if (!total)
        return;
    try {
        DecimalValue::result(context, totalOf(*total) / OracleNumber(total->count));
    } catch (const OracleError &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

// The value of a scalar sub-query: ORA-01427 when it gives a second row.
struct SingleRow
{
    qint64 rows;
    sqlite3_value *value;
};

void singleRowStep(sqlite3_context *context, int, Values argv)
{
    auto *state = static_cast<SingleRow *>(sqlite3_aggregate_context(context, sizeof(SingleRow)));
    if (!state)
        return;
    if (++state->rows > 1) {
        sqlite3_result_error(context, "ORA-01427: single-row subquery returns more than one row",
                             -1);
        return;
    }
    state->value = sqlite3_value_dup(argv[0]);
}

void singleRowFinal(sqlite3_context *context)
{
    auto *state = static_cast<SingleRow *>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->value) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_value(context, state->value);
    sqlite3_value_free(state->value);
}

// LISTAGG(value, delimiter) WITHIN GROUP (ORDER BY ...): ora_listagg(value, delimiter, key, order,
// ...), where each order is 1 for descending plus 2 for nulls first. NULL values are left out.
struct ListaggRow
{
    std::vector<sqlite3_value *> keys;
    QString value;
};

struct ListaggRows
{
    std::vector<ListaggRow> rows;
    std::vector<int> orders;
    QString delimiter;
};

// What SQLite keeps for the group: it zeroes it, and the final step frees what it points to.
struct ListaggState
{
    ListaggRows *data;
};

int compareKeys(sqlite3_value *a, sqlite3_value *b, int order)
{
    const bool aNull = sqlite3_value_type(a) == SQLITE_NULL;
    const bool bNull = sqlite3_value_type(b) == SQLITE_NULL;
    if (aNull || bNull) {
        const int nullsFirst = (order & 2) != 0 ? -1 : 1;
        return aNull == bNull ? 0 : (aNull ? nullsFirst : -nullsFirst);
    }
    const auto numeric = [](sqlite3_value *v) {
        return sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT;
    };
    int result = 0;
    if (numeric(a) && numeric(b)) {
        const double x = sqlite3_value_double(a);
        const double y = sqlite3_value_double(b);
        result = x < y ? -1 : (x > y ? 1 : 0);
    } else if (numeric(a) != numeric(b)) {
        result = numeric(a) ? -1 : 1;
    } else {
        const QByteArrayView x(sqlite3_value_text(a), sqlite3_value_bytes(a));
        const QByteArrayView y(sqlite3_value_text(b), sqlite3_value_bytes(b));
        result = x.compare(y);
    }
    return (order & 1) != 0 ? -result : result;
}

void listaggStep(sqlite3_context *context, int argc, Values argv)
{
    auto *state =
        static_cast<ListaggState *>(sqlite3_aggregate_context(context, sizeof(ListaggState)));
    if (!state)
        return;
    if (!state->data) {
        state->data = new ListaggRows{{}, {}, textOf(argv[1])};
        for (int i = 3; i < argc; i += 2)
            state->data->orders.push_back(sqlite3_value_int(argv[i]));
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    ListaggRow row{{}, textOf(argv[0])};
    for (int i = 2; i < argc; i += 2)
        row.keys.push_back(sqlite3_value_dup(argv[i]));
    state->data->rows.push_back(std::move(row));
}

void freeKeys(const ListaggRow &row)
{
    for (sqlite3_value *key : row.keys)
        sqlite3_value_free(key);
}

// The values kept, in their order, each once for LISTAGG (DISTINCT ...); ORA-01489 beyond 4,000
// bytes.
void listaggResult(sqlite3_context *context, const ListaggRows &data)
{
    std::vector<const ListaggRow *> sorted;
    for (const ListaggRow &row : data.rows)
        sorted.push_back(&row);
    const std::vector<int> &orders = data.orders;
    std::stable_sort(
        sorted.begin(), sorted.end(), [&orders](const ListaggRow *a, const ListaggRow *b) {
            for (std::size_t k = 0; k < a->keys.size(); ++k) {
                if (const int c = compareKeys(a->keys[k], b->keys[k], orders[k]); c != 0)
                    return c < 0;
            }
            return false;
        });
    const bool distinct = sqlite3_user_data(context) != nullptr;
    QStringList values;
    QSet<QString> seen;
    for (const ListaggRow *row : sorted) {
        if (distinct && seen.contains(row->value))
            continue;
        seen.insert(row->value);
        values.append(row->value);
    }
    const QString joined = values.join(data.delimiter);
    if (values.isEmpty())
        sqlite3_result_null(context);
    else if (joined.toUtf8().size() > 4000)
        sqlite3_result_error(context, "ORA-01489: result of string concatenation is too long", -1);
    else
        resultText(context, joined);
}

void listaggFinal(sqlite3_context *context)
{
    auto *state = static_cast<ListaggState *>(sqlite3_aggregate_context(context, 0));
    const std::unique_ptr<ListaggRows> data(state ? state->data : nullptr);
    if (!data) {
        sqlite3_result_null(context);
        return;
    }
    listaggResult(context, *data);
    for (const ListaggRow &row : data->rows)
        freeKeys(row);
}

// LISTAGG ... OVER (...): the list of the rows in the window so far, which leave it in the order
// they came.
void listaggValue(sqlite3_context *context)
{
    auto *state = static_cast<ListaggState *>(sqlite3_aggregate_context(context, 0));
    if (state && state->data)
        listaggResult(context, *state->data);
    else
        sqlite3_result_null(context);
}

void listaggInverse(sqlite3_context *context, int, Values argv)
{
    auto *state = static_cast<ListaggState *>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->data || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        state->data->rows.empty())
        return;
    freeKeys(state->data->rows.front());
    state->data->rows.erase(state->data->rows.begin());
}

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

// ora_fit_number(x): x as a NUMBER column keeps it; a column keeps 15 significant digits.
void fitNumber(sqlite3_context *context, int, Values argv)
{
    if (DecimalValue::isWide(argv[0]))
        throw OracleError(900, QStringLiteral("invalid SQL statement: a NUMBER of more than 15 "
                                              "significant digits in a column is not supported "
                                              "by the stand-in"));
    sqlite3_result_value(context, argv[0]);
}

// MAX and MIN of numbers that may be wider than a REAL, compared as decimals.
struct ExtremeState
{
    sqlite3_value *value; // zeroed by SQLite; the final step frees it
};

template <bool greatest> void extremeStep(sqlite3_context *context, int, Values argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto *state =
        static_cast<ExtremeState *>(sqlite3_aggregate_context(context, sizeof(ExtremeState)));
    if (!state)
        return;
    if (state->value) {
        const OracleNumber kept = DecimalValue::read(state->value);
        const OracleNumber next = DecimalValue::read(argv[0]);
        if (!(greatest ? kept < next : next < kept))
            return;
        sqlite3_value_free(state->value);
    }
    state->value = sqlite3_value_dup(argv[0]);
}

void extremeFinal(sqlite3_context *context)
{
    auto *state = static_cast<ExtremeState *>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->value) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_value(context, state->value);
    sqlite3_value_free(state->value);
}

struct Registration
{
    const char *name;
    int arguments; // -1: any number
    Body body;
};

const Registration registrations[] = {
    {"ora_concat", -1, guarded<concat>},
    {"ora_to_number", 1, guarded<toNumber>},
    {"ora_trunc", 1, guarded<trunc>},
    {"ora_trunc", 2, guarded<trunc>},
    {"ora_round", 1, guarded<round>},
    {"ora_round", 2, guarded<round>},
    {"ora_add", -1, guarded<add>},
    {"ora_sub", 2, guarded<subtract>},
    {"ora_mul", -1, guarded<multiply>},
    {"ora_div", 2, guarded<divide>},
    {"ora_like", 2, guarded<like>},
    {"ora_like", 3, guarded<like>},
    {"ora_upper", 1, guarded<upper>},
    {"ora_lower", 1, guarded<lower>},
    {"ora_initcap", 1, guarded<initcap>},
    {"ora_substr", 2, guarded<substr>},
    {"ora_substr", 3, guarded<substr>},
    {"ora_trim", 1, guarded<trimBoth>},
    {"ora_ltrim", 1, guarded<ltrim>},
    {"ora_ltrim", 2, guarded<ltrim>},
    {"ora_rtrim", 1, guarded<rtrim>},
    {"ora_rtrim", 2, guarded<rtrim>},
    {"ora_replace", 2, guarded<replace>},
    {"ora_replace", 3, guarded<replace>},
    {"ora_lpad", 2, guarded<lpad>},
    {"ora_lpad", 3, guarded<lpad>},
    {"ora_rpad", 2, guarded<rpad>},
    {"ora_rpad", 3, guarded<rpad>},
    {"ora_instr", 2, guarded<instr>},
    {"ora_instr", 3, guarded<instr>},
    {"ora_instr", 4, guarded<instr>},
    {"ora_length", 1, guarded<length>},
    {"ora_chr", 1, guarded<chr>},
    {"ora_add_months", 2, guarded<addMonths>},
    {"ora_last_day", 1, guarded<lastDay>},
    {"ora_sign", 1, guarded<sign>},
    {"ora_abs", 1, guarded<absValue>},
    {"ora_floor", 1, guarded<floorValue>},
    {"ora_ceil", 1, guarded<ceilValue>},
    {"ora_mod", 2, guarded<mod>},
    {"ora_power", 2, guarded<power>},
    {"ora_rownum_limit", 2, guarded<rownumLimit>},
    {"ora_compare", 2, guarded<compareNumbers>},
    {"ora_narrow", 1, guarded<narrowNumber>},
    {"ora_fit_number", 1, guarded<fitNumber>},
    {"ora_sort_key", 1, guarded<numberSortKey>},
    {"ora_greatest", -1, guarded<extremeOfValues<true>>},
    {"ora_least", -1, guarded<extremeOfValues<false>>},
};

// The conversions that name months and days, each with its own copy of the session's language.
void installDateConversions(sqlite3 *db, int flags, const SessionLanguage &language)
{
    const Registration conversions[] = {
        {"ora_to_char", 2, guarded<toChar>}, {"ora_to_char", 3, guarded<toChar>},
        {"ora_to_char", 4, guarded<toChar>}, {"ora_to_date", 1, guarded<toDate>},
        {"ora_to_date", 2, guarded<toDate>}, {"ora_to_date", 3, guarded<toDate>}};
    for (const Registration &r : conversions)
        sqlite3_create_function_v2(db, r.name, r.arguments, flags, new SessionLanguage(language),
                                   r.body, nullptr, nullptr,
                                   [](void *data) { delete static_cast<SessionLanguage *>(data); });
}

} // namespace

void installRuntimeFunctions(sqlite3 *db, ServerClock clock, SessionLanguage language)
{
    // Deterministic, so SQLite reads SYSDATE once per statement, not once per row, as Oracle does.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    installTextAndDateFunctions(db);
    for (const Registration &r : registrations)
        sqlite3_create_function_v2(db, r.name, r.arguments, flags, nullptr, r.body, nullptr,
                                   nullptr, nullptr);
    // Window functions too, for SUM and AVG ... OVER (...); a final step frees nothing.
    sqlite3_create_window_function(db, "ora_sum", 1, flags, nullptr, totalStep, sumFinal, sumFinal,
                                   totalInverse, nullptr);
    sqlite3_create_window_function(db, "ora_avg", 1, flags, nullptr, totalStep, averageFinal,
                                   averageFinal, totalInverse, nullptr);
    if (!language)
        language = [] { return QStringLiteral("AMERICAN"); };
    installDateConversions(db, flags, language);
    if (!clock)
        clock = [] { return QDateTime::currentDateTime(); };
    sqlite3_create_function_v2(db, "ora_sysdate", 0, flags, new ServerClock(std::move(clock)),
                               guarded<sysdate>, nullptr, nullptr,
                               [](void *data) { delete static_cast<ServerClock *>(data); });
    sqlite3_create_function_v2(db, "ora_max", 1, flags, nullptr, nullptr,
                               guarded<extremeStep<true>>, extremeFinal, nullptr);
    sqlite3_create_function_v2(db, "ora_min", 1, flags, nullptr, nullptr,
                               guarded<extremeStep<false>>, extremeFinal, nullptr);
    sqlite3_create_function_v2(db, "ora_single_row", 1, flags, nullptr, nullptr, singleRowStep,
                               singleRowFinal, nullptr);
    // A non-null user data marks LISTAGG (DISTINCT ...).
    static int distinct = 1;
    for (void *data : {static_cast<void *>(nullptr), static_cast<void *>(&distinct)})
        sqlite3_create_window_function(db, data ? "ora_listagg_distinct" : "ora_listagg", -1, flags,
                                       data, listaggStep, listaggFinal, listaggValue,
                                       listaggInverse, nullptr);
}

} // namespace hostdb
