#include "hostdb/generator/PlantCalendar.h"

#include <QDate>

namespace hostdb {

namespace {

const QDate firstDay(2026, 1, 5);
constexpr int daysOfLaterEvents = 200;
constexpr int secondsPerDay = 24 * 60 * 60;

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

PlantCalendar::PlantCalendar(int days) : m_days(days)
{
    for (int day = 0; day < days + daysOfLaterEvents; ++day)
        m_dayTexts.append(firstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd ")));
}

QString PlantCalendar::at(int day, int secondOfDay) const
{
    day += secondOfDay / secondsPerDay;
    secondOfDay %= secondsPerDay;
    const QString &date = m_dayTexts.at(qBound(0, day, int(m_dayTexts.size()) - 1));
    return date + twoDigits(secondOfDay / 3600) + QLatin1Char(':') +
           twoDigits(secondOfDay / 60 % 60) + QLatin1Char(':') + twoDigits(secondOfDay % 60);
}

} // namespace hostdb
