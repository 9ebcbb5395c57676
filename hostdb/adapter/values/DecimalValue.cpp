#include "hostdb/adapter/values/DecimalValue.h"

#include "platform/sqltext/OracleError.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

// The digits a double carries exactly through its shortest round-trip text.
constexpr int exactDoubleDigits = 15;

std::optional<OracleNumber> numberOfText(sqlite3_value *value)
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return OracleNumber::fromText(QString::fromUtf8(bytes, sqlite3_value_bytes(value)));
}

} // namespace

OracleNumber DecimalValue::read(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return OracleNumber(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return OracleNumber::fromDouble(sqlite3_value_double(value));
    default: {
        const std::optional<OracleNumber> number = numberOfText(value);
        if (!number)
            throw OracleError(1722, QStringLiteral("invalid number"));
        return *number;
    }
    }
}

bool DecimalValue::isWide(sqlite3_value *value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    const std::optional<OracleNumber> number = numberOfText(value);
    return number && !number->toInt64() && number->significantDigits() > exactDoubleDigits;
}

QByteArray DecimalValue::sortKey(const OracleNumber &number)
{
    if (number.isZero())
        return QByteArray(1, '\x02');
    const bool negative = number.sign() < 0;
    QString text = number.toText();
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    const QString integral = point < 0 ? text : text.left(point);
    QString digits = integral + (point < 0 ? QString() : text.mid(point + 1));
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == u'0')
        ++zeros;
    // The power of ten of the first significant digit, biased to stay positive.
    const int exponent = int(integral.size() - zeros) + 32768;
    digits = digits.mid(zeros);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    QByteArray key(1, negative ? '\x01' : '\x03');
    const int stored = negative ? 65535 - exponent : exponent;
    key.append(char(stored >> 8));
    key.append(char(stored & 0xff));
    for (const QChar digit : digits)
        key.append(char(negative ? '9' - digit.toLatin1() + '0' : digit.toLatin1()));
    if (negative)
        key.append('\xff');
    return key;
}

void DecimalValue::result(sqlite3_context *context, const OracleNumber &number)
{
    if (const std::optional<qint64> integer = number.toInt64(); integer) {
        sqlite3_result_int64(context, *integer);
        return;
    }
    if (number.significantDigits() <= exactDoubleDigits) {
        sqlite3_result_double(context, number.toDouble());
        return;
    }
    const QByteArray text = number.toText().toLatin1();
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace hostdb
