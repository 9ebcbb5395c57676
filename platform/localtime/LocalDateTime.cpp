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

} // namespace

QDateTime LocalDateTime::of(QDate date, QTime time)
{
    const QTimeZone &zone = workstationZone();
    return zone.isValid() ? QDateTime(date, time, zone) : QDateTime(date, time);
}

} // namespace korva
