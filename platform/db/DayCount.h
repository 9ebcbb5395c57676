#pragma once

#include <QDateTime>

namespace korva::db {

// Date-times as day counts from 30 December 1899, the time being the fraction of a day.
double toDayCount(const QDateTime &value);
QDateTime fromDayCount(double days);

} // namespace korva::db
