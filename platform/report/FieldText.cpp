/*
 * Turns a field's QVariant into the string to be printed, choosing by the type the variant holds;
 * types without a case of their own use QVariant's string conversion.
 */
#include "platform/report/FieldText.h"

#include <QDateTime>

#include <cmath>

namespace korva::report {

namespace {

QString dateTimeText(const QDateTime &value, const QString &dateFormat)
{
    QString date = value.date().toString(dateFormat);
    if (value.time() == QTime(0, 0))
        return date;
    return date + u' ' + value.time().toString(QStringLiteral("hh:mm:ss"));
}

QString numberText(double value)
{
    // Below 1e15 the cast fits qint64 and 1200.0 gives "1200"; 1e15 itself takes the 15-digit form
    // below and gives "1e+15".
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

} // namespace

QString fieldText(const QVariant &value, const QString &dateFormat)
{
    // Tested first because a null double would otherwise convert to 0 and print "0".
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime(), dateFormat);
    case QMetaType::QDate:
        return value.toDate().toString(dateFormat);
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace korva::report
