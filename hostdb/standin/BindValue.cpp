#include "hostdb/standin/BindValue.h"

#include <QDateTime>
#include <cmath>

namespace hostdb {

namespace {

const QString isoFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QVariant number(double value)
{
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 9.0e15)
        return qlonglong(value);
    return value;
}

} // namespace

QVariant BindValue::forSqlite(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isEmpty() ? QVariant() : value;
    case QMetaType::Double:
    case QMetaType::Float:
        return number(value.toDouble());
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(isoFormat);
    case QMetaType::QDate:
        // Its midnight as written: startOfDay() is an hour later on a day without one.
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    default:
        return value;
    }
}

} // namespace hostdb
