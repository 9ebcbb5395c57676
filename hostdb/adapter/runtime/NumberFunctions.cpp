#include "hostdb/adapter/runtime/NumberFunctions.h"

#include "hostdb/adapter/values/DecimalValue.h"
#include "hostdb/adapter/values/OracleFormat.h"

#include <algorithm>
#include <cmath>

namespace hostdb::runtime {

namespace {

// TO_NUMBER(x [, model [, 'NLS_NUMERIC_CHARACTERS = ...']]).
void toNumber(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    if (argc == 1) {
        DecimalValue::result(context, DecimalValue::read(argv[0]));
        return;
    }
    const QString characters =
        argc > 2 ? OracleFormat::numericCharacters(textOf(argv[2])) : QStringLiteral(".,");
    const std::optional<OracleNumber> number = OracleNumber::fromText(
        OracleFormat::parseNumberInModel(textOf(argv[0]), textOf(argv[1]), characters));
    if (!number)
        throw OracleError(1722, QStringLiteral("invalid number"));
    DecimalValue::result(context, *number);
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
    if (isInteger(argv[0]) && places >= 0) {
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
    return isInteger(argv[0]) && isInteger(argv[1]);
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
        if (!decimal && isInteger(argv[i]) &&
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

// A date in a product or a quotient, which only a bind brings in unseen.
void refuseDates(int argc, Values argv)
{
    for (int i = 0; i < argc; ++i) {
        if (dateOf(argv[i]))
            throw OracleError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got "
                                                  "DATE"));
    }
}

void multiply(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    refuseDates(argc, argv);
    DecimalValue::result(context, fold<integerProduct, decimalProduct>(argc, argv, -1, 1));
}

void divide(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    refuseDates(argc, argv);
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

// ORA-01428 for an argument outside the function's domain.
[[noreturn]] void outOfRange(sqlite3_value *value)
{
    throw OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(textOf(value)));
}

void squareRoot(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const OracleNumber n = DecimalValue::read(argv[0]);
    if (n.sign() < 0)
        outOfRange(argv[0]);
    DecimalValue::result(context, n.squareRoot());
}

OracleNumber positiveLog(sqlite3_value *value)
{
    const OracleNumber n = DecimalValue::read(value);
    if (n.sign() <= 0)
        outOfRange(value);
    return n.naturalLog();
}

void naturalLog(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    DecimalValue::result(context, positiveLog(argv[0]));
}

// LOG(base, n).
void logarithm(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const OracleNumber base = positiveLog(argv[0]);
    if (base.isZero())
        outOfRange(argv[0]);
    DecimalValue::result(context, positiveLog(argv[1]) / base);
}

void exponential(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    DecimalValue::result(context, DecimalValue::read(argv[0]).exponential());
}

void bitAnd(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    sqlite3_result_int64(context, integerOf(argv[0]) & integerOf(argv[1]));
}

// REMAINDER(n2, n1): n2 less n1 times the integer nearest n2 / n1, halves to the even one.
void remainder(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const OracleNumber n2 = DecimalValue::read(argv[0]);
    const OracleNumber n1 = DecimalValue::read(argv[1]);
    DecimalValue::result(context, n2 - n1 * (n2 / n1).roundedToEven());
}

// WIDTH_BUCKET(x, low, high, buckets): 0 below the range, buckets + 1 from its end.
void widthBucket(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const OracleNumber x = DecimalValue::read(argv[0]);
    const OracleNumber low = DecimalValue::read(argv[1]);
    const OracleNumber high = DecimalValue::read(argv[2]);
    const OracleNumber buckets = DecimalValue::read(argv[3]).truncated(0);
    const auto invalid = [](int argument) {
        return OracleError(30494, QStringLiteral("The argument [%1] of WIDTH_BUCKET function is "
                                                 "NULL or invalid.")
                                      .arg(argument));
    };
    if (!(OracleNumber(qint64(0)) < buckets))
        throw invalid(4);
    if (low == high)
        throw invalid(3);
    const bool ascending = low < high;
    const OracleNumber before = ascending ? x - low : low - x;
    const OracleNumber width = ascending ? high - low : low - high;
    if (before.sign() < 0) {
        sqlite3_result_int(context, 0);
        return;
    }
    if (!(before < width)) {
        DecimalValue::result(context, buckets + OracleNumber(qint64(1)));
        return;
    }
    DecimalValue::result(context, (before * buckets / width).floor() + OracleNumber(qint64(1)));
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

const ScalarFunction functions[] = {
    {"ora_add", -1, -1, guarded<add>},
    {"ora_sub", 2, 2, guarded<subtract>},
    {"ora_mul", -1, -1, guarded<multiply>},
    {"ora_div", 2, 2, guarded<divide>},
    {"ora_rownum_limit", 2, 2, guarded<rownumLimit>},
};

} // namespace

const ScalarFunction oraToNumber{"ora_to_number", 1, 3, guarded<toNumber>};
const ScalarFunction oraTrunc{"ora_trunc", 1, 2, guarded<trunc>};
const ScalarFunction oraRound{"ora_round", 1, 2, guarded<round>};
const ScalarFunction oraSign{"ora_sign", 1, 1, guarded<sign>};
const ScalarFunction oraAbs{"ora_abs", 1, 1, guarded<absValue>};
const ScalarFunction oraFloor{"ora_floor", 1, 1, guarded<floorValue>};
const ScalarFunction oraCeil{"ora_ceil", 1, 1, guarded<ceilValue>};
const ScalarFunction oraMod{"ora_mod", 2, 2, guarded<mod>};
const ScalarFunction oraPower{"ora_power", 2, 2, guarded<power>};
const ScalarFunction oraSqrt{"ora_sqrt", 1, 1, guarded<squareRoot>};
const ScalarFunction oraLn{"ora_ln", 1, 1, guarded<naturalLog>};
const ScalarFunction oraLog{"ora_log", 2, 2, guarded<logarithm>};
const ScalarFunction oraExp{"ora_exp", 1, 1, guarded<exponential>};
const ScalarFunction oraBitand{"ora_bitand", 2, 2, guarded<bitAnd>};
const ScalarFunction oraRemainder{"ora_remainder", 2, 2, guarded<remainder>};
const ScalarFunction oraWidthBucket{"ora_width_bucket", 4, 4, guarded<widthBucket>};

std::span<const ScalarFunction> numberFunctions()
{
    return functions;
}

} // namespace hostdb::runtime
