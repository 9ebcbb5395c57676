/*
 * Builds the separators and date/time patterns for text conversions from a locale, translating
 * Qt's pattern letters into the module's own.
 */
#include "platform/db/FormatSettings.h"

namespace korva::db {

namespace {

// Qt's date pattern letters to ours: months are 'm', minutes 'n'.
QString fromQtPattern(const QString &pattern)
{
    QString result;
    // One pass over the source letters keeps the two uses of 'm' apart: an 'M' turned into 'm' is
    // not seen again and cannot become 'n'. "HH:mm:ss" gives "hh:nn:ss".
    for (const QChar c : pattern) {
        if (c == QLatin1Char('M'))
            result += QLatin1Char('m');
        else if (c == QLatin1Char('m'))
            result += QLatin1Char('n');
        else if (c == QLatin1Char('H'))
            result += QLatin1Char('h');
        else
            result += c;
    }
    return result;
}

QChar firstOr(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.at(0);
}

} // namespace

FormatSettings FormatSettings::fromLocale(const QLocale &locale)
{
    FormatSettings settings;
    settings.decimalSeparator = firstOr(locale.decimalPoint(), QLatin1Char('.'));
    settings.thousandSeparator = firstOr(locale.groupSeparator(), QLatin1Char(','));
    settings.shortDateFormat = fromQtPattern(locale.dateFormat(QLocale::ShortFormat));
    // Only the part before the first blank is kept, so "HH:mm:ss t" loses its time zone and gives
    // "hh:nn:ss".
    settings.longTimeFormat =
        fromQtPattern(locale.timeFormat(QLocale::LongFormat)).section(QLatin1Char(' '), 0, 0);
    return settings;
}

FormatSettings &FormatSettings::global()
{
    // Built once; a later change of the default locale has no effect, but callers can change the
    // returned object for the whole process.
    static FormatSettings settings = fromLocale(QLocale());
    return settings;
}

} // namespace korva::db
