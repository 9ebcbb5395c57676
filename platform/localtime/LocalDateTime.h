#pragma once

#include <QDateTime>

namespace korva {

// Wall-clock date-times of the workstation's zone, built without asking the C library each time.
class LocalDateTime
{
public:
    // The instant the workstation's clock shows as date and time. A time its clock skipped (the
    // midnight of a day that starts summer time) keeps its date and time, at the offset in force
    // before the change, as the C library reads it: a database date has no zone and every one
    // must come back as stored.
    static QDateTime of(QDate date, QTime time);
};

} // namespace korva
