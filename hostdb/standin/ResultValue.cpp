#include "hostdb/standin/ResultValue.h"

#include <QDateTime>
#include <cmath>

namespace hostdb {

namespace {

QVariant number(const QVariant &raw)
{
    if (raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Int)
        return raw.toLongLong();
    // Wider than a double: the adapter hands over the decimal's own text.
    if (raw.typeId() == QMetaType::QString || raw.typeId() == QMetaType::QByteArray)
        return raw.toString();
    bool numeric = false;
    const double value = raw.toDouble(&numeric);
    if (!numeric)
        return raw;
    if (std::floor(value) == value && std::fabs(value) < 9.0e15)
        return qlonglong(value);
    return value;
}

QVariant date(const QVariant &raw)
{
    const QDateTime parsed = ResultValue::parseDate(raw.toString());
    return parsed.isValid() ? QVariant(parsed) : raw;
}

} // namespace

QVariant ResultValue::typed(const QVariant &raw, ColumnType type)
{
    if (!raw.isValid() || raw.isNull())
        return {};
    switch (type) {
    case ColumnType::Text:
        return raw.toString();
    case ColumnType::Number:
        return number(raw);
    case ColumnType::Date:
        return date(raw);
    case ColumnType::Unknown:
        break;
    }
    return raw.typeId() == QMetaType::Double ? number(raw) : raw;
}

QDateTime ResultValue::parseDate(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return parsed;
}

} // namespace hostdb
