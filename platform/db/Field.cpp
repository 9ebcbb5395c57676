/*
 * Turns the raw cells of an open query into typed values and text. Nothing is cached: each read
 * goes through valueAt() to the rows the query holds, at the query's current row unless a row is
 * given. The typed readers test for null first and then choose the conversion by the column's
 * type, parsing text with the global format settings. asString() and the display texts share
 * textOf(), and only the display ones pass the picture on.
 */
#include "platform/db/Field.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DayCount.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"

#include <cmath>
#include <limits>

namespace korva::db {

namespace {

const FormatSettings &settings()
{
    return FormatSettings::global();
}

DatabaseError conversionError(const QString &text, const char *what)
{
    return DatabaseError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

bool isNumber(FieldType type)
{
    return type == FieldType::Float || type == FieldType::Integer;
}

} // namespace

Field::Field(Query &query, int index, const QString &name, FieldType type)
    : m_query(query), m_index(index), m_name(name), m_type(type)
{
}

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

QVariant Field::value() const
{
    return valueAt(m_query.recordNumber());
}

QString Field::asString() const
{
    return textOf(value(), false);
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (isNumber(m_type))
        return v.toDouble();
    // A date-time reads as its day count; asDateTime() takes numbers back the other way.
    if (m_type == FieldType::DateTime)
        return toDayCount(v.toDateTime());
    const auto number = format::textToFloat(v.toString(), settings());
    if (!number)
        throw conversionError(v.toString(), "floating point value");
    return *number;
}

qint32 Field::asInteger() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0;
    // Text is read strictly as an integer, so "2.5" throws here, while a float column holding 2.5
    // goes on to be rounded to 2.
    if (m_type == FieldType::String) {
        const auto number = format::textToInteger(v.toString());
        if (!number)
            throw conversionError(v.toString(), "integer value");
        return *number;
    }
    // Halves go to the even neighbour, as the platform's rounding does.
    const double rounded = std::nearbyint(asFloat());
    // The range test is negated so that NaN, which fails both comparisons, throws too.
    // 2147483647.4 rounds to the maximum and passes; 2147483647.5 rounds to 2147483648 and throws.
    if (!(rounded >= double(std::numeric_limits<qint32>::min()) &&
          rounded <= double(std::numeric_limits<qint32>::max())))
        throw conversionError(textOf(v, false), "integer value");
    return qint32(rounded);
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return {};
    if (m_type == FieldType::DateTime)
        return v.toDateTime();
    if (isNumber(m_type))
        return fromDayCount(v.toDouble());
    const auto dateTime = format::textToDateTime(v.toString(), settings());
    if (!dateTime)
        throw conversionError(v.toString(), "date and time");
    return *dateTime;
}

void Field::setDisplayFormat(const QString &picture)
{
    // Setting the same picture again sends no signal, as no shown text changes.
    if (picture == m_displayFormat)
        return;
    m_displayFormat = picture;
    Q_EMIT m_query.displayChanged();
}

QString Field::displayText() const
{
    return textOf(value(), true);
}

QVariant Field::valueAt(int row) const
{
    // Fetches nothing: a row not fetched yet, or row -1 when there is no current row, gives an
    // invalid value, which the readers treat as null.
    return m_query.value(row, m_index);
}

QString Field::displayTextAt(int row) const
{
    return textOf(valueAt(row), true);
}

QString Field::textOf(const QVariant &value, bool display) const
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString picture = display ? m_displayFormat : QString();
    // Text that arrives in a number column is returned as it is, without the picture.
    if (isNumber(m_type) && value.typeId() != QMetaType::QString)
        return format::formatFloat(value.toDouble(), picture, settings());
    if (m_type == FieldType::DateTime && value.typeId() == QMetaType::QDateTime)
        return format::formatDateTime(value.toDateTime(), picture, settings());
    return value.toString();
}

} // namespace korva::db
