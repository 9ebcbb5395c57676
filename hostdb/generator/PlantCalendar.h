#pragma once

#include <QString>
#include <QStringList>

namespace hostdb {

// Dates of the generated data set as the stand-in stores them, 'YYYY-MM-DD HH:MM:SS', counted in
// days from the first production day and seconds of the day.
class PlantCalendar
{
public:
    explicit PlantCalendar(int days);

    QString at(int day, int secondOfDay) const;
    QString dayStart(int day) const { return at(day, 0); }
    int days() const { return m_days; }

private:
    int m_days;
    QStringList m_dayTexts; // one more week than the production days, for later events
};

} // namespace hostdb
