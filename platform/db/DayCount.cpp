/*
 * Converts by counting whole days between calendar dates and taking the rest as milliseconds of
 * the day; an invalid date-time becomes 0.0, the same as midnight of the epoch.
 */
#include "platform/db/DayCount.h"

#include "platform/localtime/LocalDateTime.h"

#include <cmath>

namespace korva::db {

namespace {

constexpr qint64 msecsPerDay = 86400000;

QDate epoch()
{
    return QDate(1899, 12, 30);
}

} // namespace

double toDayCount(const QDateTime &value)
{
    if (!value.isValid())
        return 0.0;
    const qint64 days = epoch().daysTo(value.date());
    return double(days) + double(value.time().msecsSinceStartOfDay()) / double(msecsPerDay);
}

QDateTime fromDayCount(double days)
{
    // Rounding down keeps the time of day positive before the epoch: -0.25 gives day -1 and 0.75
    // of a day, so 18:00 on 29 December 1899.
    const double whole = std::floor(days);
    const qint64 msecs = std::llround((days - whole) * double(msecsPerDay));
    return LocalDateTime::of(epoch().addDays(qint64(whole)), QTime(0, 0)).addMSecs(msecs);
}

} // namespace korva::db
