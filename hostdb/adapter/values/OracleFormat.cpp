#include "hostdb/adapter/values/OracleFormat.h"

#include "platform/sqltext/OracleError.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace hostdb {

namespace {

[[noreturn]] void badDateFormat()
{
    throw OracleError(1821, QStringLiteral("date format not recognized"));
}

[[noreturn]] void badNumberFormat()
{
    throw OracleError(1481, QStringLiteral("invalid number format model"));
}

QDateTime makeDateTime(const QDate &date, const QTime &time)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw OracleError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and "
                                               "not be 0"));
    return QDateTime(date, time, Qt::UTC);
}

// Upper, lower or capitalized, as the model element is written; a capitalized name capitalizes
// each of its words ("Segunda-Feira").
QString inCaseOf(const QString &element, const QString &word)
{
    if (element.at(0).isLower())
        return word.toLower();
    if (element.size() == 1 || !element.at(1).isLower())
        return word;
    QString capitalized = word.toLower();
    for (qsizetype i = 0; i < capitalized.size(); ++i) {
        if (i == 0 || !capitalized.at(i - 1).isLetter())
            capitalized[i] = capitalized.at(i).toUpper();
    }
    return capitalized;
}

QString padded(int value, int width, bool fillMode)
{
    return fillMode ? QString::number(value) : QString::number(value).rightJustified(width, u'0');
}

// The date model elements, longest first so that "MONTH" wins over "MON" and "MM".
const QStringList &dateElements()
{
    static const QStringList elements = {
        QStringLiteral("SSSSS"), QStringLiteral("MONTH"), QStringLiteral("IYYY"),
        QStringLiteral("YYYY"),  QStringLiteral("RRRR"),  QStringLiteral("HH24"),
        QStringLiteral("HH12"),  QStringLiteral("A.M."),  QStringLiteral("P.M."),
        QStringLiteral("YYY"),   QStringLiteral("MON"),   QStringLiteral("DDD"),
        QStringLiteral("DAY"),   QStringLiteral("YY"),    QStringLiteral("RR"),
        QStringLiteral("MM"),    QStringLiteral("DD"),    QStringLiteral("DY"),
        QStringLiteral("HH"),    QStringLiteral("MI"),    QStringLiteral("SS"),
        QStringLiteral("AM"),    QStringLiteral("PM"),    QStringLiteral("FM"),
        QStringLiteral("FX"),    QStringLiteral("WW"),    QStringLiteral("IW"),
        QStringLiteral("Y"),     QStringLiteral("D"),     QStringLiteral("Q"),
        QStringLiteral("J"),     QStringLiteral("W")};
    return elements;
}

bool isDatePunctuation(QChar c)
{
    return QStringLiteral("/-,.;: ").contains(c);
}

// Splits a date model into elements, punctuation and quoted text.
struct ModelPart
{
    QString element; // upper case; empty for literal text
    QString written;
    QString literal;
};

std::vector<ModelPart> splitDateModel(const QString &model)
{
    std::vector<ModelPart> parts;
    int pos = 0;
    while (pos < model.size()) {
        const QChar c = model.at(pos);
        if (c == u'"') {
            const int close = model.indexOf(u'"', pos + 1);
            if (close < 0)
                badDateFormat();
            parts.push_back({{}, {}, model.mid(pos + 1, close - pos - 1)});
            pos = close + 1;
            continue;
        }
        if (isDatePunctuation(c)) {
            parts.push_back({{}, {}, QString(c)});
            ++pos;
            continue;
        }
        bool matched = false;
        for (const QString &element : dateElements()) {
            if (model.mid(pos, element.size()).compare(element, Qt::CaseInsensitive) == 0) {
                parts.push_back({element, model.mid(pos, element.size()), {}});
                pos += element.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            badDateFormat();
    }
    return parts;
}

QString dateElementText(const ModelPart &part, const QDateTime &dateTime, bool fillMode,
                        const DateLanguage &language)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const QString &e = part.element;
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    if (e == QLatin1String("YYYY") || e == QLatin1String("RRRR"))
        return padded(date.year(), 4, fillMode);
    if (e == QLatin1String("YYY"))
        return padded(date.year() % 1000, 3, fillMode);
    if (e == QLatin1String("YY") || e == QLatin1String("RR"))
        return padded(date.year() % 100, 2, fillMode);
    if (e == QLatin1String("Y"))
        return QString::number(date.year() % 10);
    if (e == QLatin1String("MM"))
        return padded(date.month(), 2, fillMode);
    if (e == QLatin1String("MONTH")) {
        const QString name = inCaseOf(part.written, language.month(date.month()));
        return fillMode ? name : name.leftJustified(language.monthWidth());
    }
    if (e == QLatin1String("MON"))
        return inCaseOf(part.written, language.month(date.month()).left(3));
    if (e == QLatin1String("DD"))
        return padded(date.day(), 2, fillMode);
    if (e == QLatin1String("DDD"))
        return padded(date.dayOfYear(), 3, fillMode);
    if (e == QLatin1String("DAY")) {
        const QString name = inCaseOf(part.written, language.day(date.dayOfWeek()));
        return fillMode ? name : name.leftJustified(language.dayWidth());
    }
    if (e == QLatin1String("DY"))
        return inCaseOf(part.written, language.day(date.dayOfWeek()).left(3));
    if (e == QLatin1String("D"))
        return QString::number(date.dayOfWeek() % 7 + 1);
    if (e == QLatin1String("HH24"))
        return padded(time.hour(), 2, fillMode);
    if (e == QLatin1String("HH") || e == QLatin1String("HH12"))
        return padded(hour12, 2, fillMode);
    if (e == QLatin1String("MI"))
        return padded(time.minute(), 2, fillMode);
    if (e == QLatin1String("SS"))
        return padded(time.second(), 2, fillMode);
    if (e == QLatin1String("SSSSS"))
        return padded(time.msecsSinceStartOfDay() / 1000, 5, fillMode);
    if (e == QLatin1String("AM") || e == QLatin1String("PM"))
        return inCaseOf(part.written, QLatin1String(time.hour() < 12 ? "AM" : "PM"));
    if (e == QLatin1String("A.M.") || e == QLatin1String("P.M."))
        return inCaseOf(part.written, QLatin1String(time.hour() < 12 ? "A.M." : "P.M."));
    if (e == QLatin1String("Q"))
        return QString::number((date.month() - 1) / 3 + 1);
    if (e == QLatin1String("WW"))
        return padded((date.dayOfYear() - 1) / 7 + 1, 2, fillMode);
    // ISO weeks start on Monday; the first holds the year's first Thursday.
    if (e == QLatin1String("IW"))
        return padded(date.weekNumber(), 2, fillMode);
    if (e == QLatin1String("IYYY")) {
        int year = 0;
        date.weekNumber(&year);
        return padded(year, 4, fillMode);
    }
    if (e == QLatin1String("W"))
        return QString::number((date.day() - 1) / 7 + 1);
    if (e == QLatin1String("J"))
        return QString::number(date.toJulianDay());
    return {};
}

// Decimal digits of |value| with 15 significant digits: "123.45", "0.000015".
QString plainDecimal(double magnitude)
{
    if (magnitude == 0)
        return QStringLiteral("0");
    const QString scientific = QString::number(magnitude, 'e', 14);
    const int e = scientific.indexOf(u'e');
    QString digits = scientific.left(e);
    digits.remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    if (exponent < 0)
        return QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    if (digits.size() <= exponent + 1)
        return digits + QString(exponent + 1 - digits.size(), u'0');
    return digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
}

// Rounds a plain decimal half away from zero to `decimals` places; returns integer and fraction.
void roundDecimal(const QString &decimal, int decimals, QString &integer, QString &fraction)
{
    const int dot = decimal.indexOf(u'.');
    integer = dot < 0 ? decimal : decimal.left(dot);
    fraction = dot < 0 ? QString() : decimal.mid(dot + 1);
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= u'5';
    fraction = fraction.left(decimals).leftJustified(decimals, u'0');
    if (!roundUp)
        return;
    QString all = integer + fraction;
    int i = all.size() - 1;
    for (; i >= 0; --i) {
        if (all[i] == u'9') {
            all[i] = u'0';
        } else {
            all[i] = QChar(all[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        all.prepend(u'1');
    integer = all.left(all.size() - decimals);
    fraction = all.right(decimals);
}

struct NumberModel
{
    bool fillMode = false;
    bool leadingSign = false;  // S first
    bool trailingSign = false; // S last
    bool minusSuffix = false;  // MI
    bool brackets = false;     // PR
    bool dollar = false;
    QString integerPart; // 9, 0 and group separators
    QString fractionPart;
    bool hasPoint = false;
    int width = 0;
    // G and D write the NLS numeric characters; ',' and '.' themselves. Oracle takes one pair.
    bool localSeparators = false;
    bool literalSeparators = false;
};

NumberModel parseNumberModel(const QString &text)
{
    NumberModel model;
    QString rest = text.toUpper();
    if (rest.startsWith(QLatin1String("FM"))) {
        model.fillMode = true;
        rest = rest.mid(2);
    }
    model.width = int(rest.size());
    if (rest.startsWith(u'S')) {
        model.leadingSign = true;
        rest = rest.mid(1);
    } else if (rest.endsWith(QLatin1String("MI"))) {
        model.minusSuffix = true;
        rest.chop(2);
    } else if (rest.endsWith(QLatin1String("PR"))) {
        model.brackets = true;
        rest.chop(2);
    } else if (rest.endsWith(u'S')) {
        model.trailingSign = true;
        rest.chop(1);
    }
    if (rest.startsWith(u'$')) {
        model.dollar = true;
        rest = rest.mid(1);
    }
    for (const QChar c : rest) {
        if (c == u'.' || c == u'D') {
            if (model.hasPoint)
                badNumberFormat();
            model.hasPoint = true;
        } else if (c == u'9' || c == u'0') {
            (model.hasPoint ? model.fractionPart : model.integerPart).append(c);
        } else if ((c == u',' || c == u'G') && !model.hasPoint) {
            model.integerPart.append(u',');
        } else {
            badNumberFormat();
        }
        if (c == u'G' || c == u'D')
            model.localSeparators = true;
        else if (c == u',' || c == u'.')
            model.literalSeparators = true;
    }
    if (model.localSeparators && model.literalSeparators)
        badNumberFormat();
    if (model.integerPart.isEmpty() && model.fractionPart.isEmpty())
        badNumberFormat();
    return model;
}

QString integerDigits(const NumberModel &model, const QString &digits)
{
    const QString &format = model.integerPart;
    const int zeroAt = format.indexOf(u'0');
    QString out;
    int next = int(digits.size()) - 1;
    for (int i = int(format.size()) - 1; i >= 0; --i) {
        const QChar element = format.at(i);
        const bool forced = zeroAt >= 0 && i >= zeroAt;
        if (element == u',') {
            out.prepend(next >= 0 || forced ? u',' : u' ');
        } else if (next >= 0) {
            out.prepend(digits.at(next--));
        } else {
            out.prepend(forced ? u'0' : u' ');
        }
    }
    return out;
}

// In fill mode the zeros written for trailing 9 elements are dropped.
QString withoutOptionalZeros(QString fraction, const QString &elements)
{
    int keep = int(fraction.size());
    while (keep > 0 && fraction.at(keep - 1) == u'0' && elements.at(keep - 1) == u'9')
        --keep;
    fraction.truncate(keep);
    return fraction;
}

std::optional<int> readNumber(const QString &text, int &pos, int maxDigits)
{
    const int start = pos;
    while (pos < text.size() && pos - start < maxDigits && text.at(pos) >= u'0' &&
           text.at(pos) <= u'9')
        ++pos;
    if (pos == start)
        return std::nullopt;
    return text.mid(start, pos - start).toInt();
}

// MM, MON and MONTH each take a month's name or its abbreviation, as Oracle reads them.
int readMonth(const QString &text, int &pos, const QStringList &names)
{
    for (const int length : {0, 3}) {
        for (int i = 0; i < names.size(); ++i) {
            const QString name = length > 0 ? names[i].left(length) : names[i];
            if (text.mid(pos, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                pos += int(name.size());
                return i + 1;
            }
        }
    }
    throw OracleError(1843, QStringLiteral("not a valid month"));
}

} // namespace

QString OracleFormat::sessionDateFormat()
{
    return QStringLiteral("DD/MM/YYYY HH24:MI:SS");
}

std::optional<QDateTime> OracleFormat::parseStoredDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 10 || trimmed.at(4) != u'-' || trimmed.at(7) != u'-')
        return std::nullopt;
    bool ok = false;
    const int year = trimmed.left(4).toInt(&ok);
    if (!ok)
        return std::nullopt;
    const int month = trimmed.mid(5, 2).toInt(&ok);
    if (!ok)
        return std::nullopt;
    const int day = trimmed.mid(8, 2).toInt(&ok);
    if (!ok)
        return std::nullopt;
    QTime time(0, 0, 0);
    if (trimmed.size() > 10) {
        if (trimmed.size() < 19 || (trimmed.at(10) != u' ' && trimmed.at(10) != u'T'))
            return std::nullopt;
        time = QTime::fromString(trimmed.mid(11, 8), QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            return std::nullopt;
    }
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QString OracleFormat::storedDate(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString OracleFormat::numberText(double value)
{
    if (!std::isfinite(value))
        throw OracleError(1426, QStringLiteral("numeric overflow"));
    const double magnitude = std::fabs(value);
    QString text;
    if (magnitude != 0 && (magnitude >= 1e40 || magnitude < 1e-40)) {
        text = QString::number(magnitude, 'E', 14);
        const int e = text.indexOf(u'E');
        QString mantissa = text.left(e);
        while (mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.append(u'0');
        const int exponent = text.mid(e + 1).toInt();
        text = mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               QString::number(std::abs(exponent)).rightJustified(2, u'0');
    } else {
        text = plainDecimal(magnitude);
        if (text.startsWith(QLatin1String("0.")))
            text = text.mid(1);
    }
    return value < 0 && text != QLatin1String("0") ? u'-' + text : text;
}

std::optional<double> OracleFormat::parseNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QChar c : trimmed) {
        if ((c < u'0' || c > u'9') && !QStringLiteral("+-.eE").contains(c))
            return std::nullopt;
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString OracleFormat::formatDate(const QDateTime &dateTime, const QString &model,
                                 const DateLanguage &language)
{
    QString out;
    bool fillMode = false;
    for (const ModelPart &part : splitDateModel(model)) {
        if (part.element.isEmpty())
            out += part.literal;
        else if (part.element == QLatin1String("FM"))
            fillMode = !fillMode;
        else if (part.element != QLatin1String("FX"))
            out += dateElementText(part, dateTime, fillMode, language);
    }
    return out;
}

QString OracleFormat::numericCharacters(const QString &parameter)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*NLS_NUMERIC_CHARACTERS\\s*=\\s*'(.)(.)'\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(parameter);
    QString characters = match.captured(1) + match.captured(2);
    const bool valid = match.hasMatch() && characters[0] != characters[1] &&
                       !characters[0].isDigit() && !characters[1].isDigit() &&
                       !characters.contains(u'+') && !characters.contains(u'-') &&
                       !characters.contains(u'<') && !characters.contains(u'>');
    if (!valid)
        throw OracleError(12702, QStringLiteral("invalid NLS parameter string used in SQL "
                                                "function"));
    return characters;
}

QString OracleFormat::parseNumberInModel(const QString &text, const QString &modelText,
                                         const QString &characters)
{
    const NumberModel model = parseNumberModel(modelText);
    const QChar point = model.localSeparators ? characters[0] : QChar(u'.');
    const QChar group = model.localSeparators ? characters[1] : QChar(u',');
    QString rest = text.trimmed();
    QString sign;
    if (model.brackets && rest.startsWith(u'<') && rest.endsWith(u'>')) {
        sign = QStringLiteral("-");
        rest = rest.mid(1, rest.size() - 2);
    } else if ((model.minusSuffix || model.trailingSign) &&
               (rest.endsWith(u'-') || rest.endsWith(u'+'))) {
        sign = rest.right(1);
        rest.chop(1);
    } else if (rest.startsWith(u'-') || rest.startsWith(u'+')) {
        sign = rest.left(1);
        rest = rest.mid(1);
    }
    if (model.dollar && rest.startsWith(u'$'))
        rest = rest.mid(1);
    const qsizetype pointAt = rest.indexOf(point);
    QString integer = pointAt < 0 ? rest : rest.left(pointAt);
    const QString fraction = pointAt < 0 ? QString() : rest.mid(pointAt + 1);
    integer.remove(group);
    const auto digitsOnly = [](const QString &digits) {
        return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    };
    const int integerPositions = int(model.integerPart.count(u'9') + model.integerPart.count(u'0'));
    const bool fits =
        digitsOnly(integer) && digitsOnly(fraction) && !(integer.isEmpty() && fraction.isEmpty()) &&
        integer.size() <= integerPositions && fraction.size() <= model.fractionPart.size() &&
        (pointAt < 0 || model.hasPoint);
    if (!fits)
        throw OracleError(1722, QStringLiteral("invalid number"));
    return sign + (integer.isEmpty() ? QStringLiteral("0") : integer) +
           (fraction.isEmpty() ? QString() : u'.' + fraction);
}

QString OracleFormat::formatNumber(double value, const QString &modelText,
                                   const QString &characters)
{
    if (!std::isfinite(value))
        throw OracleError(1426, QStringLiteral("numeric overflow"));
    const NumberModel model = parseNumberModel(modelText);
    QString integer;
    QString fraction;
    roundDecimal(plainDecimal(std::fabs(value)), int(model.fractionPart.size()), integer, fraction);
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    const auto nonZero = [](const QString &digits) {
        return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
    };
    const bool negative = value < 0 && (nonZero(integer) || nonZero(fraction));
    const int digitPositions = int(model.integerPart.count(u'9') + model.integerPart.count(u'0'));
    if (integer.size() > digitPositions)
        return QString(model.width + 1, u'#');
    QString body = integerDigits(model, integer);
    if (model.fractionPart.isEmpty() && integer.isEmpty() && !body.contains(u'0'))
        body[body.size() - 1] = u'0';
    if (model.localSeparators)
        body.replace(u',', characters[1]);
    if (model.hasPoint)
        body += (model.localSeparators ? characters[0] : QChar(u'.')) +
                (model.fillMode ? withoutOptionalZeros(fraction, model.fractionPart) : fraction);
    int leading = 0;
    while (leading < body.size() && body.at(leading) == u' ')
        ++leading;
    if (model.dollar)
        body.insert(leading, u'$');
    const QChar sign = negative ? u'-' : u'+';
    if (model.leadingSign)
        body.insert(leading, sign);
    else if (model.trailingSign)
        body += sign;
    else if (model.minusSuffix)
        body += negative ? u'-' : u' ';
    else if (model.brackets)
        body = negative ? u'<' + body.trimmed() + u'>' : u' ' + body + u' ';
    else if (negative)
        body = body.left(leading) + u'-' + body.mid(leading);
    else
        body.prepend(u' ');
    return model.fillMode ? body.trimmed() : body;
}

QDateTime OracleFormat::parseDate(const QString &text, const QString &model,
                                  const DateLanguage &language)
{
    if (const std::optional<QDateTime> stored = parseStoredDate(text); stored)
        return *stored;
    return parseDateInModel(text, model, language);
}

QDateTime OracleFormat::parseDateInModel(const QString &text, const QString &model,
                                         const DateLanguage &language)
{
    int year = QDate::currentDate().year();
    int month = QDate::currentDate().month();
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool pm = false;
    bool twelveHour = false;
    int pos = 0;
    const auto number = [&](int maxDigits) {
        while (pos < text.size() && text.at(pos) == u' ')
            ++pos;
        const std::optional<int> value = readNumber(text, pos, maxDigits);
        if (!value)
            throw OracleError(1858, QStringLiteral("a non-numeric character was found where a "
                                                   "numeric was expected"));
        return *value;
    };
    for (const ModelPart &part : splitDateModel(model)) {
        if (pos >= text.size())
            break;
        const QString &e = part.element;
        if (e.isEmpty()) {
            while (pos < text.size() && (isDatePunctuation(text.at(pos))))
                ++pos;
        } else if (e == QLatin1String("YYYY") || e == QLatin1String("RRRR")) {
            year = number(4);
        } else if (e == QLatin1String("YY") || e == QLatin1String("RR")) {
            const int y = number(2);
            year = e == QLatin1String("RR") && y >= 50 ? 1900 + y : 2000 + y;
        } else if (e == QLatin1String("MM") && !text.at(pos).isLetter()) {
            month = number(2);
        } else if (e == QLatin1String("MM") || e == QLatin1String("MON") ||
                   e == QLatin1String("MONTH")) {
            month = readMonth(text, pos, language.months());
        } else if (e == QLatin1String("DD")) {
            day = number(2);
        } else if (e == QLatin1String("HH24")) {
            hour = number(2);
        } else if (e == QLatin1String("HH") || e == QLatin1String("HH12")) {
            hour = number(2);
            twelveHour = true;
        } else if (e == QLatin1String("MI")) {
            minute = number(2);
        } else if (e == QLatin1String("SS")) {
            second = number(2);
        } else if (e == QLatin1String("AM") || e == QLatin1String("PM")) {
            pm = text.mid(pos, 2).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
            pos += 2;
        } else if (e != QLatin1String("FM") && e != QLatin1String("FX")) {
            badDateFormat();
        }
    }
    if (!text.mid(pos).trimmed().isEmpty())
        throw OracleError(1830, QStringLiteral("date format picture ends before converting entire "
                                               "input string"));
    if (month < 1 || month > 12)
        throw OracleError(1843, QStringLiteral("not a valid month"));
    if (twelveHour) {
        if (hour < 1 || hour > 12)
            throw OracleError(1849, QStringLiteral("hour must be between 1 and 12"));
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23)
        throw OracleError(1850, QStringLiteral("hour must be between 0 and 23"));
    if (minute > 59)
        throw OracleError(1851, QStringLiteral("minutes must be between 0 and 59"));
    if (second > 59)
        throw OracleError(1852, QStringLiteral("seconds must be between 0 and 59"));
    if (year < 1 || year > 9999)
        throw OracleError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and "
                                               "not be 0"));
    if (day < 1 || day > 31)
        throw OracleError(1847, QStringLiteral("day of month must be between 1 and last day of "
                                               "month"));
    if (day > QDate(year, month, 1).daysInMonth())
        throw OracleError(1839, QStringLiteral("date not valid for month specified"));
    return makeDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

QDateTime OracleFormat::truncateDate(const QDateTime &dateTime, const QString &modelText)
{
    const QString model = modelText.toUpper();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (model == QLatin1String("DD") || model == QLatin1String("DDD") ||
        model == QLatin1String("J"))
        return makeDateTime(date, QTime(0, 0));
    if (model == QLatin1String("MM") || model == QLatin1String("MON") ||
        model == QLatin1String("MONTH") || model == QLatin1String("RM"))
        return makeDateTime(QDate(date.year(), date.month(), 1), QTime(0, 0));
    if (model == QLatin1String("YYYY") || model == QLatin1String("YYY") ||
        model == QLatin1String("YY") || model == QLatin1String("Y") ||
        model == QLatin1String("YEAR") || model == QLatin1String("RRRR") ||
        model == QLatin1String("RR"))
        return makeDateTime(QDate(date.year(), 1, 1), QTime(0, 0));
    if (model == QLatin1String("Q"))
        return makeDateTime(QDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1), QTime(0, 0));
    if (model == QLatin1String("HH") || model == QLatin1String("HH12") ||
        model == QLatin1String("HH24"))
        return makeDateTime(date, QTime(time.hour(), 0));
    if (model == QLatin1String("MI"))
        return makeDateTime(date, QTime(time.hour(), time.minute()));
    if (model == QLatin1String("D") || model == QLatin1String("DY") ||
        model == QLatin1String("DAY"))
        return makeDateTime(date.addDays(-(date.dayOfWeek() % 7)), QTime(0, 0));
    if (model == QLatin1String("IW"))
        return makeDateTime(date.addDays(1 - date.dayOfWeek()), QTime(0, 0));
    badDateFormat();
}

QDateTime OracleFormat::roundDate(const QDateTime &dateTime, const QString &modelText)
{
    const QString model = modelText.toUpper();
    // Halfway through the unit rounds up: the week from Wednesday noon, the quarter from the
    // sixteenth of its second month.
    if (model == QLatin1String("D") || model == QLatin1String("DY") ||
        model == QLatin1String("DAY") || model == QLatin1String("IW"))
        return truncateDate(addDays(dateTime, 3.5), model);
    if (model == QLatin1String("HH") || model == QLatin1String("HH12") ||
        model == QLatin1String("HH24"))
        return truncateDate(addDays(dateTime, 1.0 / 48), model);
    if (model == QLatin1String("MI"))
        return truncateDate(addDays(dateTime, 1.0 / 2880), model);
    if (model == QLatin1String("Q")) {
        const QDate date = dateTime.date();
        const bool later =
            (date.month() - 1) % 3 > 1 || ((date.month() - 1) % 3 == 1 && date.day() >= 16);
        return truncateDate(later ? addMonths(dateTime, 3) : dateTime, model);
    }
    if (model == QLatin1String("DD") || model == QLatin1String("DDD") ||
        model == QLatin1String("J"))
        return truncateDate(addDays(dateTime, 0.5), model);
    if (model == QLatin1String("MM") || model == QLatin1String("MON") ||
        model == QLatin1String("MONTH"))
        return truncateDate(dateTime.date().day() >= 16 ? addMonths(dateTime, 1) : dateTime, model);
    if (model == QLatin1String("YYYY") || model == QLatin1String("YEAR") ||
        model == QLatin1String("YYY") || model == QLatin1String("YY") ||
        model == QLatin1String("Y") || model == QLatin1String("RRRR") ||
        model == QLatin1String("RR"))
        return truncateDate(dateTime.date().month() >= 7 ? addMonths(dateTime, 12) : dateTime,
                            model);
    badDateFormat();
}

QDateTime OracleFormat::addDays(const QDateTime &dateTime, double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 4e6)
        throw OracleError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and "
                                               "not be 0"));
    const qint64 seconds = std::llround(days * 86400.0);
    const QDateTime result = dateTime.addSecs(seconds);
    return makeDateTime(result.date(), result.time());
}

QDateTime OracleFormat::addMonths(const QDateTime &dateTime, int months)
{
    const QDate date = dateTime.date();
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(months);
    if (!first.isValid())
        throw OracleError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and "
                                               "not be 0"));
    const bool lastDay = date.day() == date.daysInMonth();
    const int day = lastDay ? first.daysInMonth() : std::min(date.day(), first.daysInMonth());
    return makeDateTime(QDate(first.year(), first.month(), day), dateTime.time());
}

} // namespace hostdb
