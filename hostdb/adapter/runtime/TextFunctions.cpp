#include "hostdb/adapter/runtime/TextFunctions.h"

#include "hostdb/adapter/values/OracleText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace hostdb::runtime {

namespace {

void concat(sqlite3_context *context, int argc, Values argv)
{
    QString out;
    for (int i = 0; i < argc; ++i)
        out += textOf(argv[i]);
    if (out.size() > qsizetype(4 * 32767))
        throw OracleText::tooLong();
    resultText(context, out);
}

// The bytes of a text value when all are ASCII: folding case and matching LIKE on them gives what
// the characters give, without making a QString of every row a search reads.
std::optional<std::string_view> asciiText(sqlite3_value *value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    const std::string_view bytes(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                 std::size_t(sqlite3_value_bytes(value)));
    if (std::ranges::any_of(bytes, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return std::nullopt;
    return bytes;
}

// LIKE without an escape character on ASCII text and pattern, a byte a character.
bool asciiLike(std::string_view text, std::string_view pattern)
{
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            star = p++;
            starText = t;
        } else if (p < pattern.size() && (pattern[p] == '_' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

// Case folding of ASCII bytes; a NULL for the empty text, as Oracle has no empty string.
void resultFolded(sqlite3_context *context, std::string_view text, int (*fold)(int))
{
    if (text.empty()) {
        sqlite3_result_null(context);
        return;
    }
    std::string out(text);
    for (char &c : out)
        c = char(fold(static_cast<unsigned char>(c)));
    sqlite3_result_text(context, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

int asciiUpper(int c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

int asciiLower(int c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

void like(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    if (argc == 2) {
        const std::optional<std::string_view> text = asciiText(argv[0]);
        const std::optional<std::string_view> pattern = text ? asciiText(argv[1]) : std::nullopt;
        if (pattern) {
            sqlite3_result_int(context, asciiLike(*text, *pattern) ? 1 : 0);
            return;
        }
    }
    std::optional<QChar> escape;
    if (argc > 2) {
        const QString text = textOf(argv[2]);
        if (text.size() != 1)
            throw OracleError(1425, QStringLiteral("escape character must be character string of "
                                                   "length 1"));
        escape = text.at(0);
    }
    sqlite3_result_int(context, OracleText::like(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

// The characters of a LIKE pattern before its first wildcard.
QString likePrefix(const QString &pattern)
{
    qsizetype end = 0;
    while (end < pattern.size() && pattern.at(end) != u'%' && pattern.at(end) != u'_')
        ++end;
    return pattern.left(end);
}

// The least text a match of the pattern can be: its prefix ('' for none).
void likeFloor(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QByteArray prefix = likePrefix(textOf(argv[0])).toUtf8();
    sqlite3_result_text(context, prefix.constData(), int(prefix.size()), SQLITE_TRANSIENT);
}

// A text above every match of the pattern: its prefix with the last character the next one,
// or, without a prefix, an empty BLOB, which SQLite orders after every text.
void likeCeiling(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    QList<uint> points = likePrefix(textOf(argv[0])).toUcs4();
    while (!points.isEmpty() && points.constLast() >= 0x10FFFF)
        points.removeLast();
    if (points.isEmpty()) {
        sqlite3_result_zeroblob(context, 0);
        return;
    }
    uint &last = points.last();
    last = last + 1 == 0xD800 ? 0xE000 : last + 1;
    const QByteArray ceiling =
        QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size())
            .toUtf8();
    sqlite3_result_text(context, ceiling.constData(), int(ceiling.size()), SQLITE_TRANSIENT);
}

void upper(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    if (const std::optional<std::string_view> ascii = asciiText(argv[0]))
        resultFolded(context, *ascii, asciiUpper);
    else
        resultText(context, textOf(argv[0]).toUpper());
}

void lower(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    if (const std::optional<std::string_view> ascii = asciiText(argv[0]))
        resultFolded(context, *ascii, asciiLower);
    else
        resultText(context, textOf(argv[0]).toLower());
}

void initcap(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, OracleText::initcap(textOf(argv[0])));
}

void substr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    std::optional<double> length;
    if (argc > 2)
        length = numberOf(argv[2]);
    const std::optional<QString> part =
        OracleText::substr(textOf(argv[0]), numberOf(argv[1]), length);
    resultText(context, part.value_or(QString()));
}

void trimBoth(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, OracleText::trim(textOf(argv[0]), QStringLiteral(" "), true, true));
}

void trimSide(sqlite3_context *context, int argc, Values argv, bool leading)
{
    requireValues(argc, argv);
    const QString set = argc > 1 ? textOf(argv[1]) : QStringLiteral(" ");
    resultText(context, OracleText::trim(textOf(argv[0]), set, leading, !leading));
}

void ltrim(sqlite3_context *context, int argc, Values argv)
{
    trimSide(context, argc, argv, true);
}

void rtrim(sqlite3_context *context, int argc, Values argv)
{
    trimSide(context, argc, argv, false);
}

void replace(sqlite3_context *context, int argc, Values argv)
{
    if (isNull(argv[0]))
        throw NullResult();
    resultText(context, OracleText::replace(textOf(argv[0]), textOf(argv[1]),
                                            argc > 2 ? textOf(argv[2]) : QString()));
}

void pad(sqlite3_context *context, int argc, Values argv, bool left)
{
    requireValues(argc, argv);
    const QString fill = argc > 2 ? textOf(argv[2]) : QStringLiteral(" ");
    resultText(context, OracleText::pad(textOf(argv[0]), integerOf(argv[1]), fill, left));
}

void lpad(sqlite3_context *context, int argc, Values argv)
{
    pad(context, argc, argv, true);
}

void rpad(sqlite3_context *context, int argc, Values argv)
{
    pad(context, argc, argv, false);
}

void instr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const qint64 position = argc > 2 ? integerOf(argv[2]) : 1;
    const qint64 occurrence = argc > 3 ? integerOf(argv[3]) : 1;
    sqlite3_result_int64(context,
                         OracleText::instr(textOf(argv[0]), textOf(argv[1]), position, occurrence));
}

void length(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    sqlite3_result_int64(context, textOf(argv[0]).size());
}

// LENGTHB: the bytes of the text in the database's character set, UTF-8.
void lengthInBytes(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    sqlite3_result_int64(context, textOf(argv[0]).toUtf8().size());
}

void soundex(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, OracleText::soundex(textOf(argv[0])));
}

void chr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const qint64 code = integerOf(argv[0]);
    if (code < 1 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        throw NullResult();
    const auto codePoint = char32_t(code);
    resultText(context, QString::fromUcs4(&codePoint, 1));
}

void translate(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString from = textOf(argv[1]);
    const QString to = textOf(argv[2]);
    QString out;
    for (const QChar c : textOf(argv[0])) {
        const qsizetype at = from.indexOf(c);
        if (at < 0)
            out.append(c);
        else if (at < to.size())
            out.append(to.at(at));
    }
    resultText(context, out);
}

// ora_trim_from(side, set, text): the set is one character.
void trimFrom(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString side = textOf(argv[0]);
    const QString set = textOf(argv[1]);
    if (set.size() != 1)
        throw OracleError(30001, QStringLiteral("trim set should have only one character"));
    resultText(context, OracleText::trim(textOf(argv[2]), set, side != QLatin1String("TRAILING"),
                                         side != QLatin1String("LEADING")));
}

const ScalarFunction functions[] = {
    {"ora_concat", -1, -1, guarded<concat>},
    {"ora_like", 2, 3, guarded<like>},
    {"ora_like_floor", 1, 1, guarded<likeFloor>},
    {"ora_like_ceiling", 1, 1, guarded<likeCeiling>},
};

} // namespace

const ScalarFunction oraUpper{"ora_upper", 1, 1, guarded<upper>};
const ScalarFunction oraLower{"ora_lower", 1, 1, guarded<lower>};
const ScalarFunction oraInitcap{"ora_initcap", 1, 1, guarded<initcap>};
const ScalarFunction oraSubstr{"ora_substr", 2, 3, guarded<substr>};
const ScalarFunction oraTrim{"ora_trim", 1, 1, guarded<trimBoth>};
const ScalarFunction oraLtrim{"ora_ltrim", 1, 2, guarded<ltrim>};
const ScalarFunction oraRtrim{"ora_rtrim", 1, 2, guarded<rtrim>};
const ScalarFunction oraReplace{"ora_replace", 2, 3, guarded<replace>};
const ScalarFunction oraLpad{"ora_lpad", 2, 3, guarded<lpad>};
const ScalarFunction oraRpad{"ora_rpad", 2, 3, guarded<rpad>};
const ScalarFunction oraInstr{"ora_instr", 2, 4, guarded<instr>};
const ScalarFunction oraLength{"ora_length", 1, 1, guarded<length>};
const ScalarFunction oraLengthb{"ora_lengthb", 1, 1, guarded<lengthInBytes>};
const ScalarFunction oraSoundex{"ora_soundex", 1, 1, guarded<soundex>};
const ScalarFunction oraChr{"ora_chr", 1, 1, guarded<chr>};
const ScalarFunction oraTranslate{"ora_translate", 3, 3, guarded<translate>};
const ScalarFunction oraTrimFrom{"ora_trim_from", 3, 3, guarded<trimFrom>};

std::span<const ScalarFunction> textFunctions()
{
    return functions;
}

} // namespace hostdb::runtime
