#pragma once

#include <QString>
#include <QStringList>

namespace hostdb {

// The month and day names of an Oracle date language (NLS_DATE_LANGUAGE), in upper case.
class DateLanguage
{
public:
    static const DateLanguage &english();
    // AMERICAN or ENGLISH, BRAZILIAN PORTUGUESE or PORTUGUESE; English for a name not carried.
    static const DateLanguage &ofSession(const QString &nlsLanguage);
    // The NLS parameter of TO_CHAR and TO_DATE, "NLS_DATE_LANGUAGE = name" (ORA-12702 when it
    // is none; ORA-00900 for a language the stand-in does not carry).
    static const DateLanguage &ofParameter(const QString &parameter);

    // January is 1.
    const QStringList &months() const { return m_months; }
    QString month(int month) const { return m_months.at(month - 1); }
    // Monday is 1, as QDate::dayOfWeek counts.
    QString day(int dayOfWeek) const { return m_days.at(dayOfWeek - 1); }
    // MONTH and DAY pad every name to the language's longest one.
    qsizetype monthWidth() const { return m_monthWidth; }
    qsizetype dayWidth() const { return m_dayWidth; }

private:
    DateLanguage(QStringList months, QStringList days);
    static const DateLanguage *named(const QString &nlsLanguage);

    QStringList m_months;
    QStringList m_days;
    qsizetype m_monthWidth = 0;
    qsizetype m_dayWidth = 0;
};

} // namespace hostdb
