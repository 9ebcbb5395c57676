#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace hostdb {

// A value of Oracle's NUMBER: exact decimal of up to 34 significant digits.
class OracleNumber
{
public:
    OracleNumber();
    explicit OracleNumber(qint64 value);
    // The decimal a double stands for: its value to 15 significant digits, as SQLite keeps it.
    static OracleNumber fromDouble(double value);
    // Text as Oracle reads a number: blanks around, sign, digits, '.', exponent; else empty.
    // Throws ORA-00900 for more significant digits than it keeps exactly.
    static std::optional<OracleNumber> fromText(const QString &text);

    OracleNumber operator+(const OracleNumber &other) const;
    OracleNumber operator-(const OracleNumber &other) const;
    OracleNumber operator*(const OracleNumber &other) const;
    // Throws ORA-01476 when `other` is zero.
    OracleNumber operator/(const OracleNumber &other) const;
    OracleNumber operator-() const;
    bool operator==(const OracleNumber &other) const;
    bool operator<(const OracleNumber &other) const;

    // ROUND(n, places), halves away from zero, and TRUNC(n, places).
    OracleNumber rounded(int places) const;
    OracleNumber truncated(int places) const;
    OracleNumber floor() const;
    // The integer nearest, halves to the even one.
    OracleNumber roundedToEven() const;
    // Of a number in their domain: not negative for the root, positive for the logarithm.
    OracleNumber squareRoot() const;
    OracleNumber naturalLog() const;
    OracleNumber exponential() const;
    OracleNumber ceil() const;
    // Oracle's MOD: n - m * TRUNC(n / m); n itself when m is zero.
    OracleNumber mod(const OracleNumber &divisor) const;

    bool isZero() const;
    bool isIntegral() const;
    int sign() const;
    std::optional<qint64> toInt64() const;
    double toDouble() const;
    // As Oracle writes it without a format, but never with an exponent: "-12.5", ".3",
    // "12345678901234567890".
    QString toText() const;
    int significantDigits() const;

private:
    struct Bits
    {
        std::uint64_t w[2];
    };
    explicit OracleNumber(Bits bits) : m_bits(bits) {}
    // Overflow (ORA-01426) for a result that left the finite range.
    static OracleNumber checked(Bits bits);

    Bits m_bits;
};

} // namespace hostdb
