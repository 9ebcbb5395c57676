#include "hostdb/adapter/TextAndDateFunctions.h"

#include "hostdb/adapter/DecimalValue.h"
#include "hostdb/adapter/FunctionArguments.h"
#include "hostdb/adapter/OracleText.h"

#include <QHash>
#include <QRegularExpression>
#include <memory>

namespace hostdb {

using namespace runtime;

namespace {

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

qsizetype startOf(int argc, Values argv, int index)
{
    if (argc <= index)
        return 0;
    const qint64 position = integerOf(argv[index]);
    if (position < 1)
        throw OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(position));
    return qsizetype(position - 1);
}

qint64 occurrenceOf(int argc, Values argv, int index)
{
    if (argc <= index)
        return 1;
    const qint64 occurrence = integerOf(argv[index]);
    if (occurrence < 0)
        throw OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(occurrence));
    return occurrence;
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

// REGEXP_SUBSTR(text, pattern [, position [, occurrence [, flags]]])
void regexpSubstr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    withPattern(
        context, argv, 1, argc > 4 ? argv[4] : nullptr, [&](const QRegularExpression &expression) {
            const QRegularExpressionMatch match = nthMatch(
                expression, textOf(argv[0]), startOf(argc, argv, 2), occurrenceOf(argc, argv, 3));
            resultText(context, match.hasMatch() ? match.captured(0) : QString());
        });
}

// REGEXP_INSTR(text, pattern [, position [, occurrence [, flags]]])
void regexpInstr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    withPattern(
        context, argv, 1, argc > 4 ? argv[4] : nullptr, [&](const QRegularExpression &expression) {
            const QRegularExpressionMatch match = nthMatch(
                expression, textOf(argv[0]), startOf(argc, argv, 2), occurrenceOf(argc, argv, 3));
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

// ora_extract(field, date)
void extract(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString field = textOf(argv[0]);
    const QDateTime date = requiredDate(argv[1]);
    static const QHash<QString, int (*)(const QDateTime &)> fields = {
        {QStringLiteral("YEAR"), [](const QDateTime &d) { return d.date().year(); }},
        {QStringLiteral("MONTH"), [](const QDateTime &d) { return d.date().month(); }},
        {QStringLiteral("DAY"), [](const QDateTime &d) { return d.date().day(); }},
        {QStringLiteral("HOUR"), [](const QDateTime &d) { return d.time().hour(); }},
        {QStringLiteral("MINUTE"), [](const QDateTime &d) { return d.time().minute(); }},
        {QStringLiteral("SECOND"), [](const QDateTime &d) { return d.time().second(); }},
    };
    const auto it = fields.constFind(field);
    if (it == fields.constEnd())
        throw OracleError(30076, QStringLiteral("invalid extract field for extract source"));
    sqlite3_result_int(context, (*it)(date));
}

bool lastDayOfMonth(const QDate &date)
{
    return date.day() == date.daysInMonth();
}

// Whole months when the days of month match or both are last days, else by a 31-day month.
void monthsBetween(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QDateTime later = requiredDate(argv[0]);
    const QDateTime earlier = requiredDate(argv[1]);
    const QDate a = later.date();
    const QDate b = earlier.date();
    const qint64 months = qint64(a.year() - b.year()) * 12 + (a.month() - b.month());
    if (a.day() == b.day() || (lastDayOfMonth(a) && lastDayOfMonth(b))) {
        sqlite3_result_int64(context, months);
        return;
    }
    const qint64 seconds =
        qint64(a.day() - b.day()) * 86400 +
        (later.time().msecsSinceStartOfDay() - earlier.time().msecsSinceStartOfDay()) / 1000;
    DecimalValue::result(context, OracleNumber(months) +
                                      OracleNumber(seconds) / OracleNumber(qint64(31 * 86400)));
}

// Day names in the languages the plants' sessions use, full and abbreviated; Monday is 1.
int weekday(const QString &name)
{
    static const QHash<QString, int> days = [] {
        QHash<QString, int> table;
        const char *const english[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                       "FRIDAY", "SATURDAY", "SUNDAY"};
        const char *const portuguese[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                          "QUINTA-FEIRA",  "SEXTA-FEIRA", "SÁBADO",
                                          "DOMINGO"};
        for (int day = 0; day < 7; ++day) {
            for (const QString &name :
                 {QString::fromUtf8(english[day]), QString::fromUtf8(portuguese[day])}) {
                table.insert(name, day + 1);
                table.insert(name.left(3), day + 1);
            }
        }
        return table;
    }();
    return days.value(name.trimmed().toUpper(), 0);
}

void nextDay(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QDateTime date = requiredDate(argv[0]);
    const int wanted = weekday(textOf(argv[1]));
    if (wanted == 0)
        throw OracleError(1846, QStringLiteral("not a valid day of the week"));
    int ahead = (wanted - date.date().dayOfWeek() + 7) % 7;
    if (ahead == 0)
        ahead = 7;
    resultDate(context, date.addDays(ahead));
}

// ora_fit_column(text, most, column): the text as a column of `most` characters takes it.
void fitColumn(sqlite3_context *context, int, Values argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textOf(argv[0]);
    const qint64 most = integerOf(argv[1]);
    if (text.size() > most)
        throw OracleError(12899, QStringLiteral("value too large for column %1 (actual: %2, "
                                                "maximum: %3)")
                                     .arg(textOf(argv[2]))
                                     .arg(text.size())
                                     .arg(most));
    sqlite3_result_value(context, argv[0]);
}

// RAISE_APPLICATION_ERROR(-20nnn, text): ORA-20nnn with the caller's text.
void raiseApplicationError(sqlite3_context *, int, Values argv)
{
    const qint64 code = isNull(argv[0]) ? 0 : integerOf(argv[0]);
    if (code < -20999 || code > -20000)
        throw OracleError(21000, QStringLiteral("error number argument to "
                                                "raise_application_error of %1 is out of range")
                                     .arg(code));
    throw OracleError(int(-code), textOf(argv[1]));
}

// MERGE's refusal of a target row that several source rows match.
void unstableRows(sqlite3_context *, int, Values)
{
    throw OracleError(30926, QStringLiteral("unable to get a stable set of rows in the source "
                                            "tables"));
}

struct Registration
{
    const char *name;
    int arguments;
    Body body;
};

const Registration registrations[] = {
    {"ora_translate", 3, guarded<translate>},
    {"ora_trim_from", 3, guarded<trimFrom>},
    {"ora_regexp_like", 2, guarded<regexpLike>},
    {"ora_regexp_like", 3, guarded<regexpLike>},
    {"ora_regexp_substr", -1, guarded<regexpSubstr>},
    {"ora_regexp_instr", -1, guarded<regexpInstr>},
    {"ora_regexp_count", -1, guarded<regexpCount>},
    {"ora_regexp_replace", -1, guarded<regexpReplace>},
    {"ora_extract", 2, guarded<extract>},
    {"ora_months_between", 2, guarded<monthsBetween>},
    {"ora_next_day", 2, guarded<nextDay>},
    {"ora_raise_application_error", 2, guarded<raiseApplicationError>},
    {"ora_unstable_rows", 1, guarded<unstableRows>},
    {"ora_fit_column", 3, guarded<fitColumn>},
};

} // namespace

void installTextAndDateFunctions(sqlite3 *db)
{
    for (const Registration &r : registrations)
        sqlite3_create_function_v2(db, r.name, r.arguments,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   r.body, nullptr, nullptr, nullptr);
}

} // namespace hostdb
