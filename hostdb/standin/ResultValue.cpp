#include "hostdb/standin/ResultValue.h"

#include "platform/localtime/LocalDateTime.h"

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

// Digits at [from, from + count), or -1 when any is not a digit.
int digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The stand-in's own layout, 'YYYY-MM-DD' with ' HH:MM:SS' or 'THH:MM:SS', read without a format
// parser: every date column of every row comes this way. Invalid for anything else.
QDateTime fixedLayoutDate(const QString &text)
{
    const bool withTime = text.size() == 19 && (text.at(10) == u' ' || text.at(10) == u'T') &&
                          text.at(13) == u':' && text.at(16) == u':';
    if ((text.size() != 10 && !withTime) || text.at(4) != u'-' || text.at(7) != u'-')
        return {};
    const QDate day(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    const QTime time =
        withTime ? QTime(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2))
                 : QTime(0, 0);
    if (!day.isValid() || !time.isValid())
        return {};
    return korva::LocalDateTime::of(day, time);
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
    QDateTime parsed = fixedLayoutDate(text);
    if (parsed.isValid())
        return parsed;
    for (const QLatin1String layout :
         {QLatin1String("yyyy-MM-dd HH:mm:ss"), QLatin1String("yyyy-MM-dd"),
          QLatin1String("yyyy-MM-ddTHH:mm:ss")}) {
        parsed = QDateTime::fromString(text, layout);
        if (parsed.isValid())
            return korva::LocalDateTime::of(parsed.date(), parsed.time());
    }
    return parsed;
}

} // namespace hostdb
