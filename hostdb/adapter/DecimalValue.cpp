#include "hostdb/adapter/DecimalValue.h"

#include "hostdb/sqltext/OracleError.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

// The digits a double carries exactly through its shortest round-trip text.
constexpr int exactDoubleDigits = 15;

} // namespace

OracleNumber DecimalValue::read(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return OracleNumber(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return OracleNumber::fromDouble(sqlite3_value_double(value));
    default: {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        const std::optional<OracleNumber> number =
            OracleNumber::fromText(QString::fromUtf8(bytes, sqlite3_value_bytes(value)));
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
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const std::optional<OracleNumber> number =
        OracleNumber::fromText(QString::fromUtf8(bytes, sqlite3_value_bytes(value)));
    return number && !number->toInt64() && number->significantDigits() > exactDoubleDigits;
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
