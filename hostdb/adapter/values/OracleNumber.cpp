#include "hostdb/adapter/values/OracleNumber.h"

#include "platform/sqltext/OracleError.h"

#include <array>
#include <charconv>
#include <cstring>

extern "C" {
#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include <bid_conf.h>
#include <bid_functions.h>
}

namespace hostdb {

namespace {

constexpr _IDEC_round nearestEven = BID_ROUNDING_TO_NEAREST;
// Every decimal of this many significant digits survives a trip through a double.
constexpr int exactDoubleDigits = 15;

BID_UINT128 raw(const auto &bits)
{
    BID_UINT128 value;
    static_assert(sizeof(value) == sizeof(bits));
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

template <typename Bits> Bits bitsOf(const BID_UINT128 &value)
{
    Bits bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The library's text, "-1234E-2", as its coefficient digits and exponent.
struct Scientific
{
    bool negative = false;
    QByteArray digits;
    int exponent = 0;
};

Scientific scientific(const BID_UINT128 &value)
{
    std::array<char, 64> text{};
    _IDEC_flags flags = 0;
    bid128_to_string(text.data(), value, &flags);
    Scientific result;
    const char *c = text.data();
    if (*c == '-' || *c == '+')
        result.negative = *c++ == '-';
    const char *e = std::strchr(c, 'E');
    result.digits = QByteArray(c, e ? int(e - c) : int(std::strlen(c)));
    if (e)
        result.exponent = std::atoi(e + 1);
    while (result.digits.size() > 1 && result.digits.startsWith('0'))
        result.digits.remove(0, 1);
    while (result.digits.size() > 1 && result.digits.endsWith('0')) {
        result.digits.chop(1);
        ++result.exponent;
    }
    if (result.digits == "0") {
        result.negative = false;
        result.exponent = 0;
    }
    return result;
}

bool wellFormed(const QString &text)
{
    qsizetype i = 0;
    const auto digitsAt = [&text](qsizetype &at) {
        const qsizetype start = at;
        while (at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128)
            ++at;
        return at - start;
    };
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype mantissa = digitsAt(i);
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        mantissa += digitsAt(i);
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        if (digitsAt(i) == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

OracleNumber::OracleNumber() : OracleNumber(qint64(0)) {}

OracleNumber::OracleNumber(qint64 value) : m_bits(bitsOf<Bits>(bid128_from_int64(value))) {}

// NUMBER holds magnitudes below 1E126; below 1E-130 it keeps zero.
OracleNumber OracleNumber::checked(Bits bits)
{
    static char largest[] = "1E126";
    static char smallest[] = "1E-130";
    _IDEC_flags flags = 0;
    static const BID_UINT128 limit = bid128_from_string(largest, nearestEven, &flags);
    static const BID_UINT128 tiny = bid128_from_string(smallest, nearestEven, &flags);
    const BID_UINT128 magnitude = bid128_abs(raw(bits));
    if (!bid128_isFinite(magnitude) || !bid128_quiet_less(magnitude, limit, &flags))
        throw OracleError(1426, QStringLiteral("numeric overflow"));
    if (bid128_quiet_less(magnitude, tiny, &flags))
        return OracleNumber();
    return OracleNumber(bits);
}

OracleNumber OracleNumber::fromDouble(double value)
{
    std::array<char, 40> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size() - 1, value,
                                       std::chars_format::general, exactDoubleDigits);
    *written.ptr = 0;
    _IDEC_flags flags = 0;
    return checked(bitsOf<Bits>(bid128_from_string(text.data(), nearestEven, &flags)));
}

std::optional<OracleNumber> OracleNumber::fromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!wellFormed(trimmed))
        return std::nullopt;
    QByteArray latin = trimmed.toLatin1();
    _IDEC_flags flags = 0;
    const OracleNumber number =
        checked(bitsOf<Bits>(bid128_from_string(latin.data(), nearestEven, &flags)));
    // Oracle keeps 38 digits; rounding past 34 would answer another number than the one given.
    if ((flags & BID_INEXACT_EXCEPTION) && !number.isZero())
        throw OracleError(900, QStringLiteral("invalid SQL statement: a number of more than 34 "
                                              "significant digits is not supported by the "
                                              "stand-in"));
    return number;
}

OracleNumber OracleNumber::operator+(const OracleNumber &other) const
{
    _IDEC_flags flags = 0;
    return checked(bitsOf<Bits>(bid128_add(raw(m_bits), raw(other.m_bits), nearestEven, &flags)));
}

OracleNumber OracleNumber::operator-(const OracleNumber &other) const
{
    _IDEC_flags flags = 0;
    return checked(bitsOf<Bits>(bid128_sub(raw(m_bits), raw(other.m_bits), nearestEven, &flags)));
}

OracleNumber OracleNumber::operator*(const OracleNumber &other) const
{
    _IDEC_flags flags = 0;
    return checked(bitsOf<Bits>(bid128_mul(raw(m_bits), raw(other.m_bits), nearestEven, &flags)));
}

OracleNumber OracleNumber::operator/(const OracleNumber &other) const
{
    if (other.isZero())
        throw OracleError(1476, QStringLiteral("divisor is equal to zero"));
    _IDEC_flags flags = 0;
    return checked(bitsOf<Bits>(bid128_div(raw(m_bits), raw(other.m_bits), nearestEven, &flags)));
}

OracleNumber OracleNumber::operator-() const
{
    return OracleNumber(bitsOf<Bits>(bid128_negate(raw(m_bits))));
}

bool OracleNumber::operator==(const OracleNumber &other) const
{
    _IDEC_flags flags = 0;
    return bid128_quiet_equal(raw(m_bits), raw(other.m_bits), &flags) != 0;
}

bool OracleNumber::operator<(const OracleNumber &other) const
{
    _IDEC_flags flags = 0;
    return bid128_quiet_less(raw(m_bits), raw(other.m_bits), &flags) != 0;
}

// Moving the decimal point is exact; only the rounding to an integer in between loses digits.
OracleNumber OracleNumber::rounded(int places) const
{
    _IDEC_flags flags = 0;
    const BID_UINT128 shifted = bid128_scalbn(raw(m_bits), places, nearestEven, &flags);
    const BID_UINT128 whole = bid128_round_integral_nearest_away(shifted, &flags);
    return checked(bitsOf<Bits>(bid128_scalbn(whole, -places, nearestEven, &flags)));
}

OracleNumber OracleNumber::truncated(int places) const
{
    _IDEC_flags flags = 0;
    const BID_UINT128 shifted = bid128_scalbn(raw(m_bits), places, nearestEven, &flags);
    const BID_UINT128 whole = bid128_round_integral_zero(shifted, &flags);
    return checked(bitsOf<Bits>(bid128_scalbn(whole, -places, nearestEven, &flags)));
}

OracleNumber OracleNumber::roundedToEven() const
{
    _IDEC_flags flags = 0;
    return OracleNumber(bitsOf<Bits>(bid128_round_integral_nearest_even(raw(m_bits), &flags)));
}

OracleNumber OracleNumber::squareRoot() const
{
    _IDEC_flags flags = 0;
    return checked(bitsOf<Bits>(bid128_sqrt(raw(m_bits), nearestEven, &flags)));
}

OracleNumber OracleNumber::naturalLog() const
{
    _IDEC_flags flags = 0;
    return checked(bitsOf<Bits>(bid128_log(raw(m_bits), nearestEven, &flags)));
}

OracleNumber OracleNumber::exponential() const
{
    _IDEC_flags flags = 0;
    return checked(bitsOf<Bits>(bid128_exp(raw(m_bits), nearestEven, &flags)));
}

OracleNumber OracleNumber::floor() const
{
    _IDEC_flags flags = 0;
    return OracleNumber(bitsOf<Bits>(bid128_round_integral_negative(raw(m_bits), &flags)));
}

OracleNumber OracleNumber::ceil() const
{
    _IDEC_flags flags = 0;
    return OracleNumber(bitsOf<Bits>(bid128_round_integral_positive(raw(m_bits), &flags)));
}

OracleNumber OracleNumber::mod(const OracleNumber &divisor) const
{
    if (divisor.isZero())
        return *this;
    _IDEC_flags flags = 0;
    return checked(bitsOf<Bits>(bid128_fmod(raw(m_bits), raw(divisor.m_bits), &flags)));
}

bool OracleNumber::isZero() const
{
    return bid128_isZero(raw(m_bits)) != 0;
}

bool OracleNumber::isIntegral() const
{
    return floor() == *this;
}

int OracleNumber::sign() const
{
    if (isZero())
        return 0;
    return *this < OracleNumber() ? -1 : 1;
}

std::optional<qint64> OracleNumber::toInt64() const
{
    if (!isIntegral())
        return std::nullopt;
    _IDEC_flags flags = 0;
    const qint64 value = bid128_to_int64_int(raw(m_bits), &flags);
    if (flags & BID_INVALID_EXCEPTION)
        return std::nullopt;
    return value;
}

double OracleNumber::toDouble() const
{
    _IDEC_flags flags = 0;
    return bid128_to_binary64(raw(m_bits), nearestEven, &flags);
}

QString OracleNumber::toText() const
{
    const Scientific value = scientific(raw(m_bits));
    QByteArray text = value.digits;
    if (value.exponent > 0 && text != "0") {
        text.append(QByteArray(value.exponent, '0'));
    } else if (value.exponent < 0) {
        const int point = int(text.size()) + value.exponent;
        if (point <= 0)
            text = "." + QByteArray(-point, '0') + text;
        else
            text.insert(point, '.');
    }
    if (value.negative)
        text.prepend('-');
    return QString::fromLatin1(text);
}

int OracleNumber::significantDigits() const
{
    const Scientific value = scientific(raw(m_bits));
    return value.digits == "0" ? 0 : int(value.digits.size());
}

} // namespace hostdb
