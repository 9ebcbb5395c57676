#include "platform/localtime/LocalDateTime.h"

#include <QTimeZone>

namespace korva {

namespace {

// A local QDateTime has the C library work out its offset, and with TZ unset glibc checks the
// zone file on disk again for each one. Qt's own reading of the same rules is looked up once.
const QTimeZone &workstationZone()
{
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

constexpr int secondsPerDay = 24 * 60 * 60;

} // namespace

QDateTime LocalDateTime::of(QDate date, QTime time)
{
    const QTimeZone &zone = workstationZone();
    if (!zone.isValid())
        return QDateTime(date, time);
    QDateTime inZone(date, time, zone);
    if (inZone.isValid() || !date.isValid() || !time.isValid())
        return inZone;
    // Skipped by the clock: no change of offset comes within a day of another.
    const QDateTime dayBefore = QDateTime(date, time, Qt::UTC).addSecs(-secondsPerDay);
    return QDateTime(date, time, QTimeZone(zone.offsetFromUtc(dayBefore)));
}

} // namespace korva
