#include "platform/db/Param.h"

#include "platform/db/DisplayFormat.h"
#include "platform/localtime/LocalDateTime.h"

namespace korva::db {

namespace {

FieldType typeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return FieldType::Integer;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldType::DateTime;
    default:
        return FieldType::String;
    }
}

} // namespace

Param::Param(const QString &name) : m_name(name) {}

void Param::setDataType(FieldType type)
{
    m_dataType = type;
}

bool Param::isNull() const
{
    return !m_value.isValid() || m_value.isNull();
}

void Param::clear()
{
    m_value = QVariant();
    m_assigned = true;
}

void Param::setAsString(const QString &value)
{
    m_dataType = FieldType::String;
    m_value = value;
    m_assigned = true;
}

void Param::setAsFloat(double value)
{
    m_dataType = FieldType::Float;
    m_value = value;
    m_assigned = true;
}

void Param::setAsInteger(qint32 value)
{
    m_dataType = FieldType::Integer;
    m_value = value;
    m_assigned = true;
}

void Param::setAsDateTime(const QDateTime &value)
{
    m_dataType = FieldType::DateTime;
    m_value = value;
    m_assigned = true;
}

void Param::setAsDate(const QDateTime &value)
{
    setAsDateTime(value.isValid() ? LocalDateTime::of(value.date(), QTime(0, 0)) : value);
}

void Param::setValue(const QVariant &value)
{
    if (m_dataType == FieldType::Unknown && value.isValid())
        m_dataType = typeOf(value);
    m_value = value;
    m_assigned = true;
}

QString Param::asString() const
{
    if (isNull())
        return {};
    if (m_value.typeId() == QMetaType::Double)
        return format::floatToText(m_value.toDouble(), FormatSettings::global());
    if (m_value.typeId() == QMetaType::QDateTime)
        return format::dateTimeToText(m_value.toDateTime(), FormatSettings::global());
    return m_value.toString();
}

double Param::asFloat() const
{
    return isNull() ? 0.0 : m_value.toDouble();
}

} // namespace korva::db
