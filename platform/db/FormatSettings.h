#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace korva::db {

// Separators and date/time formats that text conversions of fields and parameters use. The
// separators are the workstation's; the formats use d, m, y, h, n (minutes), s as tokens.
struct FormatSettings
{
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");

    static FormatSettings fromLocale(const QLocale &locale);
    // The process-wide settings, taken from the workstation's locale on first use.
    static FormatSettings &global();
};

} // namespace korva::db
