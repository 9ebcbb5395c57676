#pragma once

#include <QDateTime>

namespace korva {

// Wall-clock date-times of the workstation's zone, built without asking the C library each time.
class LocalDateTime
{
public:
    // The instant the workstation's clock shows as date and time; invalid in a skipped hour.
    static QDateTime of(QDate date, QTime time);
};

} // namespace korva
