#pragma once

#include "platform/db/FormatSettings.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korva::db::format {

// Renders a number by a picture such as "##,###,##0.000": '0' a digit always shown, '#' a digit
// shown when significant, '.' the decimal separator, ',' anywhere before it groups thousands,
// quoted text literally, up to three ';'-separated sections (positive;negative;zero), "E+00"
// scientific. Separators come from the settings. An empty picture gives floatToText().
QString formatFloat(double value, const QString &picture, const FormatSettings &settings);

// Renders a date-time by a picture of d/dd/ddd/dddd, m/mm/mmm/mmmm, yy/yyyy, h/hh, n/nn, s/ss,
// z/zzz, am/pm, '/' and ':' (the settings' separators), "c" (short date and, unless midnight,
// long time) and quoted text.
QString formatDateTime(const QDateTime &value, const QString &picture,
                       const FormatSettings &settings);

// Up to 15 significant digits, no grouping, the settings' decimal separator.
QString floatToText(double value, const FormatSettings &settings);
// The date by the short date format, followed by the long time unless it is midnight.
QString dateTimeToText(const QDateTime &value, const FormatSettings &settings);

// Strict readings of text. A float may have blanks around it and uses the settings' decimal
// separator; an integer is decimal, in 32 bits, and may have blanks before it only.
std::optional<double> textToFloat(const QString &text, const FormatSettings &settings);
std::optional<qint32> textToInteger(const QString &text);
// A date by the short date format's order of day, month and year, optionally with a time.
std::optional<QDateTime> textToDateTime(const QString &text, const FormatSettings &settings);

} // namespace korva::db::format
