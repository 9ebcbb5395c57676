#include "hostdb/adapter/runtime/FunctionArguments.h"

#include "hostdb/adapter/values/OracleFormat.h"

#include <cmath>

namespace hostdb::runtime {

bool isNull(sqlite3_value *value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

bool isInteger(sqlite3_value *value)
{
    return sqlite3_value_type(value) == SQLITE_INTEGER;
}

bool isNumeric(sqlite3_value *value)
{
    return sqlite3_value_type(value) == SQLITE_INTEGER || sqlite3_value_type(value) == SQLITE_FLOAT;
}

QString textOf(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return OracleFormat::numberText(sqlite3_value_double(value));
    case SQLITE_NULL:
        return {};
    default: {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
    }
    }
}

double numberOf(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        if (const std::optional<double> parsed = OracleFormat::parseNumber(textOf(value)); parsed)
            return *parsed;
        throw OracleError(1722, QStringLiteral("invalid number"));
    }
}

std::optional<QDateTime> dateOf(sqlite3_value *value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    return OracleFormat::parseStoredDate(textOf(value));
}

QDateTime requiredDate(sqlite3_value *value)
{
    if (const std::optional<QDateTime> date = dateOf(value); date)
        return *date;
    throw OracleError(1861, QStringLiteral("literal does not match format string"));
}

qint64 integerOf(sqlite3_value *value)
{
    const double number = numberOf(value);
    if (!std::isfinite(number) || std::fabs(number) > 9.0e18)
        throw OracleError(1426, QStringLiteral("numeric overflow"));
    return qint64(std::trunc(number));
}

void requireValues(int argc, Values argv)
{
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            throw NullResult();
    }
}

void resultText(sqlite3_context *context, const QString &text)
{
    if (text.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context *context, const QDateTime &date)
{
    resultText(context, OracleFormat::storedDate(date));
}

void resultError(sqlite3_context *context, const std::exception &error)
{
    sqlite3_result_error(context, error.what(), -1);
}

} // namespace hostdb::runtime
