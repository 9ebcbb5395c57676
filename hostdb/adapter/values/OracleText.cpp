#include "hostdb/adapter/values/OracleText.h"

#include "platform/sqltext/OracleError.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hostdb {

namespace {

constexpr qint64 maxTextLength = 32767;

struct PatternItem
{
    enum class Kind
    {
        Literal,
        One,
        Any
    } kind;
    QChar c;
};

std::vector<PatternItem> compilePattern(const QString &pattern, const std::optional<QChar> &escape)
{
    std::vector<PatternItem> items;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (escape && c == *escape) {
            if (i + 1 >= pattern.size() ||
                (pattern.at(i + 1) != u'%' && pattern.at(i + 1) != u'_' &&
                 pattern.at(i + 1) != *escape))
                throw OracleError(1424, QStringLiteral("missing or illegal character following the "
                                                       "escape character"));
            items.push_back({PatternItem::Kind::Literal, pattern.at(++i)});
        } else if (c == u'%') {
            if (items.empty() || items.back().kind != PatternItem::Kind::Any)
                items.push_back({PatternItem::Kind::Any, c});
        } else if (c == u'_') {
            items.push_back({PatternItem::Kind::One, c});
        } else {
            items.push_back({PatternItem::Kind::Literal, c});
        }
    }
    return items;
}

} // namespace

// Greedy matching that backtracks only to the last '%': linear in practice, never exponential.
bool OracleText::like(const QString &text, const QString &pattern,
                      const std::optional<QChar> &escape)
{
    const std::vector<PatternItem> items = compilePattern(pattern, escape);
    std::size_t p = 0;
    int t = 0;
    std::size_t starItem = items.size();
    int starText = 0;
    while (t < text.size()) {
        if (p < items.size() && items[p].kind == PatternItem::Kind::Any) {
            starItem = p++;
            starText = t;
        } else if (p < items.size() &&
                   (items[p].kind == PatternItem::Kind::One || items[p].c == text.at(t))) {
            ++p;
            ++t;
        } else if (starItem < items.size()) {
            p = starItem + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < items.size() && items[p].kind == PatternItem::Kind::Any)
        ++p;
    return p == items.size();
}

QString OracleText::soundex(const QString &text)
{
    // The digit of each letter A to Z; '0' for the vowels, Y, H and W, which are dropped.
    static const char codes[] = "01230120022455012623010202";
    QString result;
    char previous = 0;
    for (const QChar c : text.toUpper()) {
        if (c < u'A' || c > u'Z')
            continue;
        const char code = codes[c.unicode() - u'A'];
        if (result.isEmpty()) {
            result.append(c);
            previous = code;
            continue;
        }
        // Letters of one sound beside each other, or apart by H or W only, count once.
        if (code != '0' && code != previous)
            result.append(QLatin1Char(code));
        if (c != u'H' && c != u'W')
            previous = code;
        if (result.size() == 4)
            break;
    }
    if (result.isEmpty())
        return result;
    return result.leftJustified(4, u'0');
}

QString OracleText::initcap(const QString &text)
{
    QString out = text;
    bool wordStart = true;
    for (QChar &c : out) {
        if (c.isLetterOrNumber()) {
            c = wordStart ? c.toUpper() : c.toLower();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return out;
}

std::optional<QString> OracleText::substr(const QString &text, double position,
                                          std::optional<double> length)
{
    if (!std::isfinite(position) || (length && !std::isfinite(*length)))
        return std::nullopt;
    const qint64 size = text.size();
    qint64 start = qint64(std::trunc(std::clamp(position, -1e12, 1e12)));
    if (start == 0)
        start = 1;
    if (start < 0)
        start = size + start + 1;
    if (start < 1 || start > size)
        return std::nullopt;
    qint64 count = size - start + 1;
    if (length) {
        const qint64 wanted = qint64(std::trunc(std::clamp(*length, -1e12, 1e12)));
        if (wanted < 1)
            return std::nullopt;
        count = std::min(count, wanted);
    }
    return text.mid(start - 1, count);
}

qint64 OracleText::instr(const QString &text, const QString &search, qint64 position,
                         qint64 occurrence)
{
    if (occurrence < 1)
        throw OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(occurrence));
    if (position == 0 || search.isEmpty())
        return 0;
    const qint64 size = text.size();
    if (position > 0) {
        qint64 from = position - 1;
        for (qint64 found = 0; from <= size; ++from) {
            from = text.indexOf(search, from);
            if (from < 0)
                return 0;
            if (++found == occurrence)
                return from + 1;
        }
        return 0;
    }
    qint64 from = size + position;
    for (qint64 found = 0; from >= 0; --from) {
        from = text.lastIndexOf(search, from);
        if (from < 0)
            return 0;
        if (++found == occurrence)
            return from + 1;
    }
    return 0;
}

QString OracleText::pad(const QString &text, qint64 length, const QString &fill, bool left)
{
    if (length > maxTextLength)
        throw tooLong();
    if (length < 1)
        return {};
    if (length <= text.size())
        return text.left(length);
    if (fill.isEmpty())
        return {};
    QString padding;
    while (padding.size() < length - text.size())
        padding += fill;
    padding.truncate(length - text.size());
    return left ? padding + text : text + padding;
}

QString OracleText::replace(const QString &text, const QString &search, const QString &replacement)
{
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = search.isEmpty() ? -1 : text.indexOf(search); at >= 0;
         at = text.indexOf(search, copied)) {
        appendWithin(out, QStringView(text).mid(copied, at - copied), text);
        appendWithin(out, replacement, text);
        copied = at + search.size();
    }
    appendWithin(out, QStringView(text).mid(copied), text);
    return out;
}

void OracleText::appendWithin(QString &out, QStringView part, const QString &source)
{
    if (out.size() + part.size() > std::max<qint64>(maxTextLength, source.size()))
        throw tooLong();
    out += part;
}

QString OracleText::trim(const QString &text, const QString &set, bool leading, bool trailing)
{
    int begin = 0;
    int end = int(text.size());
    while (leading && begin < end && set.contains(text.at(begin)))
        ++begin;
    while (trailing && end > begin && set.contains(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

OracleError OracleText::tooLong()
{
    return OracleError(1489, QStringLiteral("result of string concatenation is too long"));
}

} // namespace hostdb
