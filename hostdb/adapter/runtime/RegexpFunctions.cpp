#include "hostdb/adapter/runtime/RegexpFunctions.h"

#include "hostdb/adapter/values/OracleText.h"

#include <QRegularExpression>
#include <memory>

namespace hostdb::runtime {

namespace {

QRegularExpression::PatternOptions optionsOf(sqlite3_value *flags)
{
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    for (const QChar flag : flags ? textOf(flags) : QString()) {
        if (flag == u'i')
            options |= QRegularExpression::CaseInsensitiveOption;
        else if (flag == u'c')
            options &= ~QRegularExpression::CaseInsensitiveOption;
        else if (flag == u'n')
            options |= QRegularExpression::DotMatchesEverythingOption;
        else if (flag == u'm')
            options |= QRegularExpression::MultilineOption;
        else if (flag == u'x')
            options |= QRegularExpression::ExtendedPatternSyntaxOption;
        else
            throw OracleError(1760, QStringLiteral("illegal argument for function"));
    }
    return options;
}

// Calls `use` with the pattern of argument `index` compiled. Compiling costs far more than a
// match, so SQLite keeps the expression for the statement's next rows while the pattern is a
// constant; it is handed over only after its last use, as SQLite may free it at once.
template <typename Use>
void withPattern(sqlite3_context *context, Values argv, int index, sqlite3_value *flags,
                 const Use &use)
{
    const QRegularExpression::PatternOptions options = optionsOf(flags);
    if (const auto *kept =
            static_cast<const QRegularExpression *>(sqlite3_get_auxdata(context, index));
        kept && kept->patternOptions() == options) {
        use(*kept);
        return;
    }
    auto expression = std::make_unique<QRegularExpression>(textOf(argv[index]), options);
    if (!expression->isValid())
        throw OracleError(12725, QStringLiteral("unmatched parentheses in regular expression"));
    use(*expression);
    sqlite3_set_auxdata(context, index, expression.release(),
                        [](void *kept) { delete static_cast<QRegularExpression *>(kept); });
}

// The whole number of argument `index`, `absent` without one; ORA-01428 below `least`.
qint64 wholeArgument(int argc, Values argv, int index, qint64 absent, qint64 least)
{
    if (argc <= index)
        return absent;
    const qint64 value = integerOf(argv[index]);
    if (value < least)
        throw OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(value));
    return value;
}

qsizetype startOf(int argc, Values argv, int index)
{
    return qsizetype(wholeArgument(argc, argv, index, 1, 1) - 1);
}

qint64 occurrenceOf(int argc, Values argv, int index)
{
    return wholeArgument(argc, argv, index, 1, 0);
}

// The occurrence-th match at or after `start`; no match when there are fewer.
QRegularExpressionMatch nthMatch(const QRegularExpression &expression, const QString &text,
                                 qsizetype start, qint64 occurrence)
{
    QRegularExpressionMatchIterator matches = expression.globalMatch(text, start);
    QRegularExpressionMatch match;
    for (qint64 n = 0; n < std::max<qint64>(occurrence, 1); ++n) {
        if (!matches.hasNext())
            return {};
        match = matches.next();
    }
    return match;
}

void regexpLike(sqlite3_context *context, int argc, Values argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_int(context, 0);
        return;
    }
    withPattern(
        context, argv, 1, argc > 2 ? argv[2] : nullptr, [&](const QRegularExpression &expression) {
            sqlite3_result_int(context, expression.match(textOf(argv[0])).hasMatch() ? 1 : 0);
        });
}

// REGEXP_SUBSTR and REGEXP_INSTR (text, pattern [, position [, occurrence [, flags]]]): `give`
// makes the result of the match asked for.
template <typename Give>
void withNthMatch(sqlite3_context *context, int argc, Values argv, const Give &give)
{
    requireValues(argc, argv);
    withPattern(context, argv, 1, argc > 4 ? argv[4] : nullptr,
                [&](const QRegularExpression &expression) {
                    give(nthMatch(expression, textOf(argv[0]), startOf(argc, argv, 2),
                                  occurrenceOf(argc, argv, 3)));
                });
}

void regexpSubstr(sqlite3_context *context, int argc, Values argv)
{
    withNthMatch(context, argc, argv, [context](const QRegularExpressionMatch &match) {
        resultText(context, match.hasMatch() ? match.captured(0) : QString());
    });
}

void regexpInstr(sqlite3_context *context, int argc, Values argv)
{
    withNthMatch(context, argc, argv, [context](const QRegularExpressionMatch &match) {
        sqlite3_result_int64(context, match.hasMatch() ? match.capturedStart(0) + 1 : 0);
    });
}

// REGEXP_COUNT(text, pattern [, position [, flags]])
void regexpCount(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    withPattern(
        context, argv, 1, argc > 3 ? argv[3] : nullptr, [&](const QRegularExpression &expression) {
            qint64 count = 0;
            for (auto matches = expression.globalMatch(textOf(argv[0]), startOf(argc, argv, 2));
                 matches.hasNext(); matches.next())
                ++count;
            sqlite3_result_int64(context, count);
        });
}

// Appends the replacement with each \n (n from 1 to 9, a group of the expression) in its place.
void appendReplacement(QString &out, const QString &replacement,
                       const QRegularExpressionMatch &match, const QString &text)
{
    const int groups = match.regularExpression().captureCount();
    qsizetype copied = 0;
    for (qsizetype at = replacement.indexOf(u'\\'); at >= 0 && at + 1 < replacement.size();
         at = replacement.indexOf(u'\\', at + 1)) {
        const QChar digit = replacement.at(at + 1);
        const int group = digit >= u'1' && digit <= u'9' ? digit.unicode() - u'0' : 0;
        if (group == 0 || group > groups)
            continue;
        OracleText::appendWithin(out, QStringView(replacement).mid(copied, at - copied), text);
        OracleText::appendWithin(out, match.capturedView(group), text);
        copied = at + 2;
    }
    OracleText::appendWithin(out, QStringView(replacement).mid(copied), text);
}

// `text` with the occurrence-th match at or after `start` replaced, or every match for 0.
QString replacedMatches(const QRegularExpression &expression, const QString &text,
                        const QString &replacement, qsizetype start, qint64 occurrence)
{
    QString out;
    OracleText::appendWithin(out, QStringView(text).left(start), text);
    qsizetype copied = start;
    qint64 seen = 0;
    for (auto matches = expression.globalMatch(text, start); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (occurrence != 0 && ++seen != occurrence)
            continue;
        OracleText::appendWithin(
            out, QStringView(text).mid(copied, match.capturedStart(0) - copied), text);
        appendReplacement(out, replacement, match, text);
        copied = match.capturedEnd(0);
        if (occurrence != 0)
            break;
    }
    OracleText::appendWithin(out, QStringView(text).mid(copied), text);
    return out;
}

// REGEXP_REPLACE(text, pattern [, replacement [, position [, occurrence [, flags]]]]); an
// occurrence of 0 replaces every match.
void regexpReplace(sqlite3_context *context, int argc, Values argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textOf(argv[0]);
    if (isNull(argv[1])) {
        resultText(context, text);
        return;
    }
    const QString replacement = argc > 2 ? textOf(argv[2]) : QString();
    const qsizetype start = startOf(argc, argv, 3);
    const qint64 occurrence = argc > 4 ? occurrenceOf(argc, argv, 4) : 0;
    withPattern(
        context, argv, 1, argc > 5 ? argv[5] : nullptr, [&](const QRegularExpression &expression) {
            resultText(context, replacedMatches(expression, text, replacement, start, occurrence));
        });
}

} // namespace

const ScalarFunction oraRegexpLike{"ora_regexp_like", 2, 3, guarded<regexpLike>};
const ScalarFunction oraRegexpSubstr{"ora_regexp_substr", -1, -1, guarded<regexpSubstr>};
const ScalarFunction oraRegexpInstr{"ora_regexp_instr", -1, -1, guarded<regexpInstr>};
const ScalarFunction oraRegexpCount{"ora_regexp_count", -1, -1, guarded<regexpCount>};
const ScalarFunction oraRegexpReplace{"ora_regexp_replace", -1, -1, guarded<regexpReplace>};

} // namespace hostdb::runtime
