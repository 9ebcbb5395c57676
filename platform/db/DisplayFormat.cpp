/*
 * Turns numbers and date-times into text by a picture and reads typed text back, with separators
 * and default formats taken from the FormatSettings passed in. Numbers go from formatFloat through
 * sections, which splits the picture, and NumberPicture, which reads a part into counts, to
 * renderFixed or renderScientific, both resting on the digit strings of splitDigits. Dates go
 * through DateRenderer, which walks the picture and writes as it reads. The text readers move a
 * position through the input with small helpers and return no value unless the whole text fits.
 */
#include "platform/db/DisplayFormat.h"

#include "platform/localtime/LocalDateTime.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace korva::db::format {

namespace {

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// Splits a picture at ';' outside quotes.
QStringList sections(const QString &picture)
{
    // Quotes stay in the parts, since NumberPicture needs them to tell literals from placeholders.
    // Even an empty picture gives one part. Example: 0.0;'a;b' gives 0.0 and 'a;b', as the second
    // semicolon is quoted.
    QStringList result;
    QString current;
    QChar quote;
    for (const QChar c : picture) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            result << current;
            current.clear();
            continue;
        }
        current += c;
    }
    result << current;
    return result;
}

// One section of a number picture, read once.
struct NumberPicture
{
    QString prefix;
    QString suffix;
    int integerPlaces = 0;
    // Placeholders from the first 0 on: 1 for #,##0 but 3 for 0##.
    int minIntegerDigits = 0;
    // Places up to the last 0 of the fraction: 0.0#0# has 3 here and 4 in maxFractionDigits.
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    bool grouping = false;
    // Set by a placeholder or the decimal point; from then on literals go to the suffix instead of
    // the prefix.
    bool hasDigits = false;
    bool scientific = false;
    bool exponentSign = false; // "E+": a '+' for positive exponents too
    int exponentDigits = 0;
    QChar exponentLetter;

    explicit NumberPicture(const QString &section) { read(section); }

    void read(const QString &section)
    {
        bool inFraction = false;
        bool seenZeroInInteger = false;
        for (int i = 0; i < section.size(); ++i) {
            const QChar c = section.at(i);
            if (isQuote(c)) {
                const int end = section.indexOf(c, i + 1);
                // A quote without a partner runs to the end of the section.
                const int stop = end < 0 ? int(section.size()) : end;
                literal(section.mid(i + 1, stop - i - 1));
                i = stop;
            } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                digit(c == QLatin1Char('0'), inFraction, seenZeroInInteger);
            } else if (c == QLatin1Char('.') && !inFraction && !scientific) {
                inFraction = true;
                hasDigits = true;
            } else if (c == QLatin1Char(',') && !inFraction) {
                // Where the comma stands does not matter, as long as it comes before the decimal
                // point.
                grouping = true;
            } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size() &&
                       (section.at(i + 1) == QLatin1Char('+') ||
                        section.at(i + 1) == QLatin1Char('-')) &&
                       hasDigits) {
                // An exponent needs a sign after its letter and a placeholder or point before it;
                // any other E is a literal. In 0.00E+00 the zeros after the sign give
                // exponentDigits 2.
                scientific = true;
                exponentLetter = c;
                exponentSign = section.at(i + 1) == QLatin1Char('+');
                i += 2;
                while (i < section.size() && section.at(i) == QLatin1Char('0')) {
                    ++exponentDigits;
                    ++i;
                }
                // i is one past the last zero and the for loop steps on by itself; without this
                // the next character would be lost.
                --i;
            } else {
                literal(QString(c));
            }
        }
    }

    // Text between placeholders ends up behind the number: 0-00 gives three mandatory digits and
    // the suffix "-".
    void literal(const QString &text)
    {
        if (hasDigits)
            suffix += text;
        else
            prefix += text;
    }

    void digit(bool zero, bool inFraction, bool &seenZeroInInteger)
    {
        hasDigits = true;
        // Placeholders after the exponent leave the mantissa's counts alone.
        if (scientific)
            return;
        if (inFraction) {
            ++maxFractionDigits;
            if (zero)
                minFractionDigits = maxFractionDigits;
            return;
        }
        ++integerPlaces;
        if (zero)
            seenZeroInInteger = true;
        if (seenZeroInInteger)
            ++minIntegerDigits;
    }
};

QString groupDigits(const QString &digits, QChar separator)
{
    QString result;
    const int count = int(digits.size());
    for (int i = 0; i < count; ++i) {
        // Counts from the right: with 7 digits, separators go before index 1 and index 4, as in
        // 1,234,567.
        if (i > 0 && (count - i) % 3 == 0)
            result += separator;
        result += digits.at(i);
    }
    return result;
}

// Adds one unit in the last place of a string of decimal digits; true when it overflows.
bool incrementDigits(QString &digits)
{
    // The carry moves left through nines: 199 becomes 200, while 99 becomes 00 and returns true,
    // so that the caller puts a 1 in front. An empty string returns true as well, which
    // splitDigits relies on.
    for (auto i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = QLatin1Char('0');
    }
    return true;
}

// Integer and fraction digits of |value| rounded half up to `decimals` places. The value is
// taken at 15 significant digits first, so that 1.0005 rounds as written rather than as stored.
std::pair<QString, QString> splitDigits(double value, int decimals)
{
    // One digit and 14 decimals make the 15 significant digits. point is then the number of digits
    // before the decimal point: 4 for 1234.5, which is 1.2345e+03.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const auto e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e).remove(QLatin1Char('.'));
    qsizetype point = scientific.mid(e + 1).toInt() + 1;
    // Small values get their leading zeros back: 0.00123 is 1.23e-03, so point is -2 and two zeros
    // go in front of 123.
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    // Example: 1.0005 at 3 decimals keeps the 4 digits 1000; the next digit, 5, turns them into
    // 1001, giving 1 and 001.
    const qsizetype keep = point + decimals;
    if (digits.size() < keep)
        digits.append(QString(keep - digits.size(), QLatin1Char('0')));
    const bool roundUp = keep < digits.size() && digits.at(keep) >= QLatin1Char('5');
    digits.truncate(keep);
    // On overflow the number gains a place: 9.96 at one decimal keeps 99, which turns to 00 and
    // then gives 10 and 0. For 0.7 at no decimals nothing is kept, and the overflow of the empty
    // string supplies the 1.
    if (roundUp && incrementDigits(digits)) {
        digits.prepend(QLatin1Char('1'));
        ++point;
    }
    // A zero before the point leaves the integer part empty, and renderFixed pads it as the
    // picture asks: 0.5 shows as .5 with #.# and as 0.5 with 0.0.
    QString integer = digits.left(point);
    while (integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    return {integer, digits.mid(point)};
}

// Renders the magnitude; the sign is left to formatFloat. With comma and point as separators,
// 1234.5 under #,##0.00 splits into 1234 and 50 and becomes 1,234.50.
QString renderFixed(double value, const NumberPicture &picture, const FormatSettings &settings)
{
    auto [integer, fraction] = splitDigits(value, picture.maxFractionDigits);
    while (integer.size() < picture.minIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    // Optional places lose their trailing zeros: 2.5 with 0.0## goes from 500 to 5, and the last
    // mandatory place stays.
    while (fraction.size() > picture.minFractionDigits && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Grouping follows the padding, so added zeros are grouped too: 12 with 0,000 becomes 0,012.
    if (picture.grouping)
        integer = groupDigits(integer, settings.thousandSeparator);
    QString number = integer;
    if (!fraction.isEmpty())
        number += settings.decimalSeparator + fraction;
    return number;
}

QString renderScientific(double value, const NumberPicture &picture, const FormatSettings &settings)
{
    const double magnitude = std::fabs(value);
    int exponent = magnitude == 0.0 ? 0 : int(std::floor(std::log10(magnitude)));
    double mantissa = magnitude == 0.0 ? 0.0 : magnitude / std::pow(10.0, exponent);
    // Rounding can lift the mantissa to 10: 9.996 at two places would read 10.00, so it is scaled
    // once more and shows as 1.00 with the exponent one higher.
    if (QString::number(mantissa, 'f', picture.maxFractionDigits).startsWith(QLatin1String("10"))) {
        mantissa /= 10.0;
        ++exponent;
    }
    NumberPicture fixed = picture;
    fixed.grouping = false;
    fixed.minIntegerDigits = std::max(1, picture.minIntegerDigits);
    QString text = renderFixed(mantissa, fixed, settings) + picture.exponentLetter;
    if (exponent < 0)
        text += QLatin1Char('-');
    else if (picture.exponentSign)
        text += QLatin1Char('+');
    return text + QString::number(std::abs(exponent))
                      .rightJustified(std::max(1, picture.exponentDigits), QLatin1Char('0'));
}

// Tells whether the value would show as zero: with 0.00, 0.004 does and 0.006 does not. In
// scientific form just zero itself does, as the exponent keeps small values visible.
bool roundsToZero(double value, const NumberPicture &picture)
{
    if (picture.scientific)
        return value == 0.0;
    const auto [integer, fraction] = splitDigits(value, picture.maxFractionDigits);
    return integer.isEmpty() && fraction.count(QLatin1Char('0')) == fraction.size();
}

// Delphi-style tokens of a date picture: the token and how many times its letter repeats.
int runLength(const QString &text, int from, QChar letter)
{
    // letter must be given in lower case, since the text is lowered before the comparison.
    int n = 0;
    while (from + n < text.size() && text.at(from + n).toLower() == letter)
        ++n;
    return n;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// Writes one date-time by a picture in a single pass. It holds a reference to the settings, which
// must outlive it.
class DateRenderer
{
public:
    DateRenderer(const QDateTime &value, const FormatSettings &settings)
        : m_date(value.date()), m_time(value.time()), m_settings(settings)
    {
    }

    QString render(const QString &picture, int depth = 0)
    {
        QString out;
        // Looked for in the whole picture up front, because the marker can come after the hour it
        // governs.
        const bool twelveHour = hasAmPm(picture);
        // Decides what m or mm means: true from an hour token on, as long as just colons, spaces,
        // quoted text or an am/pm marker follow. So mm is the minute in hh:mm and in hh'h'mm, but
        // the month in dd/mm.
        bool afterHour = false;
        for (int i = 0; i < picture.size();) {
            const QChar c = picture.at(i);
            const QChar lower = c.toLower();
            if (isQuote(c)) {
                const int end = picture.indexOf(c, i + 1);
                const int stop = end < 0 ? int(picture.size()) : end;
                out += picture.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            if (picture.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                out += m_time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                i += 5;
                continue;
            }
            const int n = runLength(picture, i, lower);
            // c gives the short date, followed by the long time unless that is midnight. depth
            // confines this to the outer picture: a c inside either of those formats is copied as
            // text, so the recursion ends after one level.
            if (lower == QLatin1Char('c') && depth == 0) {
                out += render(m_settings.shortDateFormat, 1);
                if (m_time.msecsSinceStartOfDay() != 0)
                    out += QLatin1Char(' ') + render(m_settings.longTimeFormat, 1);
            } else if (lower == QLatin1Char('d')) {
                out += day(n);
            } else if (lower == QLatin1Char('m')) {
                out += afterHour && n <= 2 ? minutes(n) : month(n);
            } else if (lower == QLatin1Char('y')) {
                out += n <= 2 ? twoDigits(m_date.year() % 100) : QString::number(m_date.year());
            } else if (lower == QLatin1Char('h')) {
                int hour = m_time.hour();
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                if (twelveHour)
                    hour = hour % 12 == 0 ? 12 : hour % 12;
                out += n >= 2 ? twoDigits(hour) : QString::number(hour);
            } else if (lower == QLatin1Char('n')) {
                out += minutes(n);
            } else if (lower == QLatin1Char('s')) {
                out += n >= 2 ? twoDigits(m_time.second()) : QString::number(m_time.second());
            } else if (lower == QLatin1Char('z')) {
                out += n >= 3 ? QString::number(m_time.msec()).rightJustified(3, QLatin1Char('0'))
                              : QString::number(m_time.msec());
            } else if (c == QLatin1Char('/')) {
                // A run of slashes gives one separator, as does a run of colons, because i moves
                // on by the whole run.
                out += m_settings.dateSeparator;
            } else if (c == QLatin1Char(':')) {
                out += m_settings.timeSeparator;
            } else {
                out += QString(n, c);
            }
            if (lower == QLatin1Char('h'))
                afterHour = true;
            else if (lower != QLatin1Char(':') && !lower.isSpace())
                afterHour = false;
            i += std::max(1, n);
        }
        return out;
    }

private:
    static bool hasAmPm(const QString &picture)
    {
        return picture.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    }

    QString day(int n) const
    {
        // Names come from the application's default locale, not from the settings; a run of four
        // or more letters gives the long name.
        const QLocale locale;
        switch (n) {
        case 1:
            return QString::number(m_date.day());
        case 2:
            return twoDigits(m_date.day());
        case 3:
            return locale.dayName(m_date.dayOfWeek(), QLocale::ShortFormat);
        default:
            return locale.dayName(m_date.dayOfWeek(), QLocale::LongFormat);
        }
    }

    QString month(int n) const
    {
        const QLocale locale;
        switch (n) {
        case 1:
            return QString::number(m_date.month());
        case 2:
            return twoDigits(m_date.month());
        case 3:
            return locale.monthName(m_date.month(), QLocale::ShortFormat);
        default:
            return locale.monthName(m_date.month(), QLocale::LongFormat);
        }
    }

    QString minutes(int n) const
    {
        return n >= 2 ? twoDigits(m_time.minute()) : QString::number(m_time.minute());
    }

    QDate m_date;
    QTime m_time;
    const FormatSettings &m_settings;
};

// Reads at most maxDigits digits and leaves pos on the first character not taken; false when there
// was no digit. With the limits of 2 and 4 used here, value cannot overflow.
bool readNumber(const QString &text, int &pos, int &value, int maxDigits)
{
    const int start = pos;
    value = 0;
    while (pos < text.size() && pos - start < maxDigits && text.at(pos).isDigit()) {
        value = value * 10 + text.at(pos).digitValue();
        ++pos;
    }
    return pos > start;
}

// Moves pos on a match only, so callers can probe for optional parts.
bool expect(const QString &text, int &pos, QChar c)
{
    if (pos < text.size() && text.at(pos) == c) {
        ++pos;
        return true;
    }
    return false;
}

// The count returned lets textToFloat refuse a number or an exponent without digits.
int skipAsciiDigits(const QString &text, int &pos)
{
    const int start = pos;
    while (pos < text.size() && text.at(pos) >= QLatin1Char('0') &&
           text.at(pos) <= QLatin1Char('9'))
        ++pos;
    return pos - start;
}

void skipSign(const QString &text, int &pos)
{
    if (pos < text.size() && (text.at(pos) == QLatin1Char('+') || text.at(pos) == QLatin1Char('-')))
        ++pos;
}

// Day, month and year positions in the short date format.
QList<QChar> dateOrder(const QString &shortDateFormat)
{
    // Each letter counts where it first appears: yyyy-mm-dd gives y, m, d. A format lacking one of
    // the three falls back to day, month, year.
    QList<QChar> order;
    for (const QChar c : shortDateFormat) {
        const QChar lower = c.toLower();
        if ((lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y')) &&
            !order.contains(lower))
            order << lower;
    }
    if (order.size() != 3)
        return {QLatin1Char('d'), QLatin1Char('m'), QLatin1Char('y')};
    return order;
}

// Places a year typed with one or two digits within 50 years of the current one. If that is 2024,
// 74 gives 2074, while 75 gives 2075, which is too far ahead and becomes 1975. The digits typed
// decide, so 0024 stays the year 24.
int expandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    const int now = QDate::currentDate().year();
    int full = now - now % 100 + year;
    if (full < now - 50)
        full += 100;
    else if (full > now + 50)
        full -= 100;
    return full;
}

} // namespace

// The picture's parts serve positive, negative and zero values in that order, and a missing or
// empty part leaves its values to the first. With 0.00;(0.00);nil, -1.5 gives (1.50) and 0 gives
// nil.
QString formatFloat(double value, const QString &picture, const FormatSettings &settings)
{
    if (picture.isEmpty() || !std::isfinite(value))
        return floatToText(value, settings);
    const QStringList parts = sections(picture);
    const NumberPicture positive(parts.at(0));
    // A value that rounds to zero by the first part does not count as negative, so -0.001 with
    // 0.00 shows no minus.
    const bool negative = value < 0 && !roundsToZero(value, positive);
    if (!negative && roundsToZero(value, positive) && parts.size() > 2 && !parts.at(2).isEmpty()) {
        const NumberPicture zero(parts.at(2));
        return zero.prefix + (zero.hasDigits ? renderFixed(0.0, zero, settings) : QString()) +
               zero.suffix;
    }
    const bool ownNegativeSection = negative && parts.size() > 1 && !parts.at(1).isEmpty();
    const NumberPicture chosen = ownNegativeSection ? NumberPicture(parts.at(1)) : positive;
    // A part without placeholders is plain text and shows neither digits nor sign.
    if (!chosen.hasDigits)
        return chosen.prefix + chosen.suffix;
    const QString number = chosen.scientific ? renderScientific(value, chosen, settings)
                                             : renderFixed(value, chosen, settings);
    // A negative part of its own has to mark the sign itself; otherwise the minus goes between
    // prefix and digits, as in $-1.50 for $0.00.
    const QString sign = negative && !ownNegativeSection ? QStringLiteral("-") : QString();
    return chosen.prefix + sign + number + chosen.suffix;
}

QString formatDateTime(const QDateTime &value, const QString &picture,
                       const FormatSettings &settings)
{
    if (!value.isValid())
        return {};
    if (picture.isEmpty())
        return dateTimeToText(value, settings);
    return DateRenderer(value, settings).render(picture);
}

QString floatToText(double value, const FormatSettings &settings)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // 15 significant digits hide binary noise: the sum of 0.1 and 0.2 shows as 0.3.
    QString text = QString::number(value, 'g', 15);
    const auto e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // Going through an int drops the plus sign and the padding: 1e-07 becomes 1E-7 and 1e+20
        // becomes 1E20.
        const int exponent = text.mid(e + 1).toInt();
        text = text.left(e) + QLatin1Char('E') + QString::number(exponent);
    }
    text.replace(QLatin1Char('.'), settings.decimalSeparator);
    return text;
}

QString dateTimeToText(const QDateTime &value, const FormatSettings &settings)
{
    // This picture is not empty, so formatDateTime does not call back here.
    return formatDateTime(value, QStringLiteral("c"), settings);
}

std::optional<double> textToFloat(const QString &text, const FormatSettings &settings)
{
    const QString trimmed = text.trimmed();
    // With a comma as the separator a point is refused outright; otherwise 1.234, meant as a
    // grouped number, would pass as a fraction.
    if (settings.decimalSeparator != QLatin1Char('.') && trimmed.contains(QLatin1Char('.')))
        return std::nullopt;
    QString c = trimmed;
    c.replace(settings.decimalSeparator, QLatin1Char('.'));
    int pos = 0;
    skipSign(c, pos);
    int digits = skipAsciiDigits(c, pos);
    if (expect(c, pos, QLatin1Char('.')))
        digits += skipAsciiDigits(c, pos);
    if (digits == 0)
        return std::nullopt;
    if (expect(c, pos, QLatin1Char('e')) || expect(c, pos, QLatin1Char('E'))) {
        skipSign(c, pos);
        if (skipAsciiDigits(c, pos) == 0)
            return std::nullopt;
    }
    if (pos != c.size())
        return std::nullopt;
    bool ok = false;
    const double value = c.toDouble(&ok);
    // A well-formed number beyond the range of a double, such as 1e999, is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint32> textToInteger(const QString &text)
{
    int pos = 0;
    // Leading spaces are skipped, while trailing ones fail in the digit loop.
    while (pos < text.size() && text.at(pos) == QLatin1Char(' '))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('+') || text.at(pos) == QLatin1Char('-')))
        negative = text.at(pos++) == QLatin1Char('-');
    if (pos == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + c.digitValue();
        // Stopping past 2147483648 keeps long input from overflowing value, yet lets that number
        // through for the sake of -2147483648. Without the minus it is refused after the loop.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint32(value);
}

// Reads a date in the field order of the short date format, then an optional time whose seconds
// may be left out. With dd/mm/yyyy and a slash as separator, 5/3/24 is day 5, month 3 and a
// two-digit year for expandYear. Without a time the result is midnight.
std::optional<QDateTime> textToDateTime(const QString &text, const FormatSettings &settings)
{
    const QString trimmed = text.trimmed();
    int pos = 0;
    int parts[3] = {0, 0, 0};
    int yearDigits = 4;
    const QList<QChar> order = dateOrder(settings.shortDateFormat);
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !expect(trimmed, pos, settings.dateSeparator))
            return std::nullopt;
        const int start = pos;
        if (!readNumber(trimmed, pos, parts[i], order.at(i) == QLatin1Char('y') ? 4 : 2))
            return std::nullopt;
        if (order.at(i) == QLatin1Char('y'))
            yearDigits = pos - start;
    }
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        if (order.at(i) == QLatin1Char('d'))
            day = parts[i];
        else if (order.at(i) == QLatin1Char('m'))
            month = parts[i];
        else
            year = expandYear(parts[i], yearDigits);
    }
    // An impossible day, such as 31 April, is refused rather than carried into May.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (pos < trimmed.size()) {
        if (!expect(trimmed, pos, QLatin1Char(' ')))
            return std::nullopt;
        while (expect(trimmed, pos, QLatin1Char(' '))) {
        }
        if (!readNumber(trimmed, pos, hour, 2) || !expect(trimmed, pos, settings.timeSeparator) ||
            !readNumber(trimmed, pos, minute, 2))
            return std::nullopt;
        // A separator after the minutes calls for seconds, so 10:15: is refused.
        if (expect(trimmed, pos, settings.timeSeparator) && !readNumber(trimmed, pos, second, 2))
            return std::nullopt;
    }
    const QTime time(hour, minute, second);
    // Anything left over fails the whole text, an am or pm included.
    if (pos != trimmed.size() || !time.isValid())
        return std::nullopt;
    return LocalDateTime::of(date, time);
}

} // namespace korva::db::format
