#include "hostdb/adapter/print/BuiltinFunctions.h"

#include "hostdb/adapter/resolve/OracleRules.h"
#include "hostdb/adapter/runtime/AggregateFunctions.h"
#include "hostdb/adapter/runtime/DateFunctions.h"
#include "hostdb/adapter/runtime/NumberFunctions.h"
#include "hostdb/adapter/runtime/RegexpFunctions.h"
#include "hostdb/adapter/runtime/TextFunctions.h"
#include "hostdb/adapter/runtime/WideNumberFunctions.h"
#include "hostdb/adapter/sqlite/SqliteText.h"
#include "platform/sqltext/OracleError.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace hostdb::sql {

namespace {

using namespace Qt::StringLiterals;

using Arguments = std::vector<PrintedExpr>;
using Printer = std::function<PrintedExpr(const Arguments &, bool)>;

// One of Oracle's functions: its argument counts, what a call prints with its result's type, and
// the run-time function that text calls where SQLite has none of its own.
struct Entry
{
    BuiltinFunctions::Signature signature;
    Printer print;
    const runtime::ScalarFunction *scalar = nullptr;
    const runtime::AggregateFunction *aggregate = nullptr;
};

// What a call prints: a function of SQLite's own, or one of the runtime's.
struct Callee
{
    Callee(const char *sqliteOwn) : name(QLatin1String(sqliteOwn)) {}
    Callee(const runtime::ScalarFunction &function)
        : name(QLatin1String(function.name)), scalar(&function)
    {
    }
    Callee(const runtime::AggregateFunction &function)
        : name(QLatin1String(function.name)), aggregate(&function)
    {
    }

    QString name;
    const runtime::ScalarFunction *scalar = nullptr;
    const runtime::AggregateFunction *aggregate = nullptr;
};

Entry calling(const Callee &callee, BuiltinFunctions::Signature signature, Printer print)
{
    return {signature, std::move(print), callee.scalar, callee.aggregate};
}

QString nameOf(const runtime::ScalarFunction &function)
{
    return QLatin1String(function.name);
}

QString joined(const Arguments &arguments, std::size_t from = 0)
{
    QStringList parts;
    for (std::size_t i = from; i < arguments.size(); ++i)
        parts.append(arguments[i].sql);
    return parts.join(QLatin1String(", "));
}

QString textArguments(const Arguments &arguments)
{
    QStringList parts;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        parts.append(i == 0 ? BuiltinFunctions::asText(arguments[i]) : arguments[i].sql);
    return parts.join(QLatin1String(", "));
}

ColumnType firstKnown(std::initializer_list<ColumnType> types)
{
    for (ColumnType type : types) {
        if (type != ColumnType::Unknown)
            return type;
    }
    return ColumnType::Unknown;
}

QString kindLetter(ColumnType type)
{
    switch (type) {
    case ColumnType::Date:
        return QStringLiteral("'D'");
    case ColumnType::Number:
        return QStringLiteral("'N'");
    case ColumnType::Text:
        return QStringLiteral("'T'");
    case ColumnType::Unknown:
        break;
    }
    return QStringLiteral("'?'");
}

// A call taking the same arguments, the first one as text.
Entry textFunction(const Callee &callee, int minArguments, int maxArguments, ColumnType result)
{
    return calling(callee, {minArguments, maxArguments, false},
                   [name = callee.name, result](const Arguments &a, bool) {
                       return PrintedExpr{name + u'(' + textArguments(a) + u')', result};
                   });
}

Entry plainFunction(const Callee &callee, int minArguments, int maxArguments, ColumnType result)
{
    return calling(callee, {minArguments, maxArguments, false},
                   [name = callee.name, result](const Arguments &a, bool) {
                       return PrintedExpr{name + u'(' + joined(a) + u')', result};
                   });
}

// The first argument's type, as TRUNC, ROUND, MAX and MIN keep it.
Entry sameTypeFunction(const Callee &callee, int minArguments, int maxArguments)
{
    return calling(callee, {minArguments, maxArguments, false},
                   [name = callee.name](const Arguments &a, bool) {
                       return PrintedExpr{name + u'(' + joined(a) + u')', a[0].type};
                   });
}

// MAX and MIN: SQLite's own, or decimal ones for values that may be wider than a REAL.
Entry extremeAggregate(const QString &sqliteName, const runtime::AggregateFunction &decimal)
{
    return calling(decimal, {1, 1, true},
                   [sqliteName, decimalName = QString::fromLatin1(decimal.name)](const Arguments &a,
                                                                                 bool distinct) {
                       const QString prefix = distinct ? QStringLiteral("DISTINCT ") : QString();
                       return PrintedExpr{(a[0].mayBeWide() ? decimalName : sqliteName) + u'(' +
                                              prefix + a[0].sql + u')',
                                          a[0].type};
                   });
}

Entry aggregate(const Callee &callee, ColumnType result)
{
    return calling(callee, {1, 1, true},
                   [name = callee.name, result](const Arguments &a, bool distinct) {
                       const QString prefix = distinct ? QStringLiteral("DISTINCT ") : QString();
                       return PrintedExpr{name + u'(' + prefix + a[0].sql + u')', result};
                   });
}

// CAST(x AS type): a[0] holds the type's name.
PrintedExpr cast(const Arguments &a)
{
    const QString type = a[0].sql.mid(1, a[0].sql.size() - 2).toUpper();
    const PrintedExpr &value = a[1];
    static const QStringList numbers = {QStringLiteral("NUMBER"), QStringLiteral("DECIMAL"),
                                        QStringLiteral("NUMERIC"), QStringLiteral("FLOAT")};
    static const QStringList texts = {QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"),
                                      QStringLiteral("CHAR"), QStringLiteral("NVARCHAR2"),
                                      QStringLiteral("NCHAR")};
    if (numbers.contains(type))
        return {QStringLiteral("ora_to_number(") + value.sql + u')', ColumnType::Number};
    if (type == QLatin1String("INTEGER") || type == QLatin1String("INT") ||
        type == QLatin1String("SMALLINT"))
        return {QStringLiteral("ora_round(ora_to_number(") + value.sql + QLatin1String("))"),
                ColumnType::Number};
    if (texts.contains(type))
        return {QStringLiteral("ora_concat(") + BuiltinFunctions::asText(value) + u')',
                ColumnType::Text};
    if (type == QLatin1String("DATE") || type == QLatin1String("TIMESTAMP")) {
        PrintedExpr date = value.type == ColumnType::Date ? value : BuiltinFunctions::asDate(value);
        date.timestamp = type == QLatin1String("TIMESTAMP");
        return date;
    }
    throw OracleError(902, QStringLiteral("invalid datatype"));
}

// SUBSTR(text, 1, n) with a literal n of at least 1 is SQLite's substr: never empty where
// Oracle's is not NULL.
PrintedExpr substring(const Arguments &a)
{
    const bool plain = a.size() == 3 && a[1].sql == u'1' && a[2].type == ColumnType::Number &&
                       a[2].sql.toInt() >= 1 && a[0].type == ColumnType::Text;
    return {(plain ? QStringLiteral("substr") : nameOf(runtime::oraSubstr)) + u'(' +
                textArguments(a) + u')',
            ColumnType::Text};
}

bool isNullLiteral(const PrintedExpr &value)
{
    return value.sql == QLatin1String("NULL");
}

// A value converted implicitly to the type DECODE settled on: ORA-01722 for a text that is no
// number, ORA-00932 between numbers and dates, which Oracle never converts into each other.
PrintedExpr convertedTo(const PrintedExpr &value, ColumnType type)
{
    if (value.type == type || type == ColumnType::Unknown || isNullLiteral(value))
        return {value.sql, type};
    const bool bind = value.sql.startsWith(sqlite_text::bindOpen);
    if (value.type == ColumnType::Unknown && !bind)
        return {value.sql, type};
    if (type == ColumnType::Text)
        return {value.type == ColumnType::Number
                    ? QStringLiteral("ora_to_char(") + value.sql + QLatin1String(", 'N')")
                    : BuiltinFunctions::asText(value),
                type};
    if (type == ColumnType::Date && (value.type == ColumnType::Text || bind))
        return BuiltinFunctions::asDate(value);
    if (value.type == ColumnType::Text || bind)
        return {QStringLiteral("ora_to_number(") + value.sql + u')', type};
    OracleRules::checkSameType(type, value.type, 932);
    return value;
}

// DECODE's match, NULL with NULL too; numbers that may be wider than a REAL by their exact key.
QString matched(const PrintedExpr &expression, const PrintedExpr &search)
{
    if (search.type == ColumnType::Number && (expression.mayBeWide() || search.mayBeWide()))
        return BuiltinFunctions::sortKey(expression.sql) + QLatin1String(" IS ") +
               BuiltinFunctions::sortKey(search.sql);
    return expression.sql + QLatin1String(" IS ") + search.sql;
}

// Oracle compares the expression and every search value as the first search value's type, and
// returns every result as the first result's type (VARCHAR2 when that one is NULL).
PrintedExpr decode(const Arguments &a)
{
    const ColumnType searchType = isNullLiteral(a[1]) ? ColumnType::Unknown : a[1].type;
    const ColumnType resultType = isNullLiteral(a[2]) ? ColumnType::Text : a[2].type;
    const PrintedExpr expression = convertedTo(a[0], searchType);
    QString sql = QStringLiteral("CASE");
    ColumnType type = resultType;
    std::size_t i = 1;
    for (; i + 1 < a.size(); i += 2) {
        sql += QLatin1String(" WHEN ") + matched(expression, convertedTo(a[i], searchType)) +
               QLatin1String(" THEN ") + convertedTo(a[i + 1], resultType).sql;
        type = firstKnown({type, a[i + 1].type});
    }
    if (i < a.size()) {
        sql += QLatin1String(" ELSE ") + convertedTo(a[i], resultType).sql;
        type = firstKnown({type, a[i].type});
    }
    return {sql + QLatin1String(" END"), type};
}

PrintedExpr coalesce(const Arguments &a)
{
    ColumnType type = ColumnType::Unknown;
    for (const PrintedExpr &argument : a)
        type = firstKnown({type, argument.type});
    if (a.size() == 1)
        return {a[0].sql, type};
    return {QStringLiteral("coalesce(") + joined(a) + u')', type};
}

// Oracle converts NVL's second value to the first one's type: a text that is no number
// raises ORA-01722 even when the first value is not NULL.
PrintedExpr nvl(const Arguments &a)
{
    if (isNullLiteral(a[0]))
        return coalesce(a);
    return coalesce({a[0], convertedTo(a[1], a[0].type)});
}

bool anyMayBeWide(const Arguments &a)
{
    return std::any_of(a.begin(), a.end(), [](const PrintedExpr &e) { return e.mayBeWide(); });
}

// GREATEST and LEAST: SQLite's own, or decimal ones for numbers that may be wider than a REAL.
PrintedExpr extreme(const QString &sqliteName, const runtime::ScalarFunction &decimal,
                    const Arguments &a)
{
    if (a.size() == 1)
        return a[0];
    const bool numbers = std::all_of(a.begin(), a.end(), [](const PrintedExpr &e) {
        return e.type == ColumnType::Number || isNullLiteral(e);
    });
    const QString name = numbers && anyMayBeWide(a) ? nameOf(decimal) : sqliteName;
    return {name + u'(' + joined(a) + u')', a[0].type};
}

bool isModelSeparator(QChar c)
{
    return c == u' ' || c == u'/' || c == u':' || c == u'-' || c == u'.';
}

// A date model made only of numeric fields between separators, as SQLite's strftime writes the
// same text; empty when the model has anything else (names, 12-hour clock, fields run together).
QString strftimeFormat(const QString &literalSql)
{
    if (literalSql.size() < 3 || !literalSql.startsWith(u'\'') || !literalSql.endsWith(u'\''))
        return {};
    static const std::pair<QLatin1String, QLatin1String> fields[] = {
        {QLatin1String("YYYY"), QLatin1String("%Y")}, {QLatin1String("HH24"), QLatin1String("%H")},
        {QLatin1String("DD"), QLatin1String("%d")},   {QLatin1String("MM"), QLatin1String("%m")},
        {QLatin1String("MI"), QLatin1String("%M")},   {QLatin1String("SS"), QLatin1String("%S")}};
    const QString model = literalSql.mid(1, literalSql.size() - 2).toUpper();
    QString format;
    qsizetype i = 0;
    while (i < model.size()) {
        if (isModelSeparator(model.at(i))) {
            format += model.at(i++);
            continue;
        }
        const auto field = std::find_if(std::begin(fields), std::end(fields), [&](const auto &f) {
            return QStringView(model).sliced(i).startsWith(f.first);
        });
        if (field == std::end(fields))
            return {};
        i += field->first.size();
        if (i < model.size() && !isModelSeparator(model.at(i)))
            return {};
        format += field->second;
    }
    return format;
}

PrintedExpr toChar(const Arguments &a)
{
    // The stand-in keeps dates as 'YYYY-MM-DD HH:MM:SS', which strftime reads as Oracle does.
    if (a.size() == 2 && a[0].type == ColumnType::Date) {
        const QString format = strftimeFormat(a[1].sql);
        if (!format.isEmpty())
            return {QStringLiteral("strftime('") + format + QLatin1String("', ") + a[0].sql + u')',
                    ColumnType::Text};
    }
    QString sql =
        nameOf(runtime::oraToChar) + u'(' + a[0].sql + QLatin1String(", ") + kindLetter(a[0].type);
    if (a.size() > 1)
        sql += QLatin1String(", ") + joined(a, 1);
    return {sql + u')', ColumnType::Text};
}

PrintedExpr nvl2(const Arguments &a)
{
    return {QStringLiteral("CASE WHEN ") + a[0].sql + QLatin1String(" IS NOT NULL THEN ") +
                a[1].sql + QLatin1String(" ELSE ") + a[2].sql + QLatin1String(" END"),
            firstKnown({a[1].type, a[2].type})};
}

PrintedExpr toDate(const Arguments &a)
{
    return BuiltinFunctions::asDate(a[0],
                                    a.size() > 1 ? QLatin1String(", ") + joined(a, 1) : QString());
}

// ANSI literals have one fixed format, whatever the session's; fractions of a second are beyond
// what the stand-in keeps.
PrintedExpr dateLiteral(const Arguments &a)
{
    // A DATE literal holds a date alone, never a time.
    static const QRegularExpression dateOnly(
        QStringLiteral("^'\\s*\\d{1,4}-\\d{1,2}-\\d{1,2}\\s*'$"));
    if (a[0].sql.startsWith(u'\'') && !dateOnly.match(a[0].sql).hasMatch())
        throw OracleError(1861, QStringLiteral("literal does not match format string"));
    return {nameOf(runtime::oraToDate) + u'(' + a[0].sql + QLatin1String(", 'YYYY-MM-DD')"),
            ColumnType::Date};
}

PrintedExpr timestampLiteral(const Arguments &a)
{
    PrintedExpr literal{nameOf(runtime::oraToDate) + QLatin1String("(substr(") + a[0].sql +
                            QLatin1String(", 1, 19), 'YYYY-MM-DD HH24:MI:SS')"),
                        ColumnType::Date};
    literal.timestamp = true;
    return literal;
}

PrintedExpr trimFrom(const Arguments &a)
{
    return {nameOf(runtime::oraTrimFrom) + u'(' + a[0].sql + QLatin1String(", ") + a[1].sql +
                QLatin1String(", ") + BuiltinFunctions::asText(a[2]) + u')',
            ColumnType::Text};
}

Entry special(int minArguments, int maxArguments, PrintedExpr (*print)(const Arguments &))
{
    return {{minArguments, maxArguments, false},
            [print](const Arguments &a, bool) { return print(a); }};
}

// Oracle's functions, a row each: the name, the argument counts, the text a call prints with its
// result's type, and the run-time function it calls (the runtime's rows are ora_ functions).
const QHash<QString, Entry> &entries()
{
    using namespace runtime;
    static const QHash<QString, Entry> table = [] {
        const ColumnType text = ColumnType::Text;
        const ColumnType number = ColumnType::Number;
        const ColumnType date = ColumnType::Date;
        return QHash<QString, Entry>{
            {u"NVL"_s, special(2, 2, nvl)},
            {u"COALESCE"_s, special(1, 255, coalesce)},
            {u"NVL2"_s, special(3, 3, nvl2)},
            {u"NULLIF"_s, sameTypeFunction("nullif", 2, 2)},
            {u"DECODE"_s, special(3, 255, decode)},
            {u"GREATEST"_s,
             calling(oraGreatest, {1, 255, false},
                     [](const Arguments &a, bool) { return extreme(u"max"_s, oraGreatest, a); })},
            {u"LEAST"_s,
             calling(oraLeast, {1, 255, false},
                     [](const Arguments &a, bool) { return extreme(u"min"_s, oraLeast, a); })},
            {u"TO_CHAR"_s,
             calling(oraToChar, {1, 3, false}, [](const Arguments &a, bool) { return toChar(a); })},
            {u"CONCAT"_s, special(2, 2, BuiltinFunctions::concatenation)},
            {u"SUBSTR"_s, calling(oraSubstr, {2, 3, false},
                                  [](const Arguments &a, bool) { return substring(a); })},
            {u"UPPER"_s, textFunction(oraUpper, 1, 1, text)},
            {u"LOWER"_s, textFunction(oraLower, 1, 1, text)},
            {u"INITCAP"_s, textFunction(oraInitcap, 1, 1, text)},
            {u"TRIM"_s, textFunction(oraTrim, 1, 1, text)},
            {u"LTRIM"_s, textFunction(oraLtrim, 1, 2, text)},
            {u"RTRIM"_s, textFunction(oraRtrim, 1, 2, text)},
            {u"REPLACE"_s, textFunction(oraReplace, 2, 3, text)},
            {u"LPAD"_s, textFunction(oraLpad, 2, 3, text)},
            {u"RPAD"_s, textFunction(oraRpad, 2, 3, text)},
            {u"INSTR"_s, textFunction(oraInstr, 2, 4, number)},
            {u"LENGTH"_s, textFunction(oraLength, 1, 1, number)},
            {u"LENGTHB"_s, textFunction(oraLengthb, 1, 1, number)},
            {u"SOUNDEX"_s, textFunction(oraSoundex, 1, 1, text)},
            {u"CHR"_s, plainFunction(oraChr, 1, 1, text)},
            {u"ASCII"_s, textFunction("unicode", 1, 1, number)},
            {u"TO_DATE"_s,
             calling(oraToDate, {1, 3, false}, [](const Arguments &a, bool) { return toDate(a); })},
            {u"DATE LITERAL"_s, special(1, 1, dateLiteral)},
            {u"TIMESTAMP LITERAL"_s, special(1, 1, timestampLiteral)},
            {u"TO_NUMBER"_s, plainFunction(oraToNumber, 1, 3, number)},
            {u"TRUNC"_s, sameTypeFunction(oraTrunc, 1, 2)},
            {u"ROUND"_s, sameTypeFunction(oraRound, 1, 2)},
            {u"ADD_MONTHS"_s, plainFunction(oraAddMonths, 2, 2, date)},
            {u"LAST_DAY"_s, plainFunction(oraLastDay, 1, 1, date)},
            {u"ABS"_s, plainFunction(oraAbs, 1, 1, number)},
            {u"SIGN"_s, plainFunction(oraSign, 1, 1, number)},
            {u"FLOOR"_s, plainFunction(oraFloor, 1, 1, number)},
            {u"CEIL"_s, plainFunction(oraCeil, 1, 1, number)},
            {u"MOD"_s, plainFunction(oraMod, 2, 2, number)},
            {u"POWER"_s, plainFunction(oraPower, 2, 2, number)},
            {u"SQRT"_s, plainFunction(oraSqrt, 1, 1, number)},
            {u"LN"_s, plainFunction(oraLn, 1, 1, number)},
            {u"LOG"_s, plainFunction(oraLog, 2, 2, number)},
            {u"EXP"_s, plainFunction(oraExp, 1, 1, number)},
            {u"BITAND"_s, plainFunction(oraBitand, 2, 2, number)},
            {u"REMAINDER"_s, plainFunction(oraRemainder, 2, 2, number)},
            {u"WIDTH_BUCKET"_s, plainFunction(oraWidthBucket, 4, 4, number)},
            {u"MAX"_s, extremeAggregate(u"max"_s, oraMax)},
            {u"MIN"_s, extremeAggregate(u"min"_s, oraMin)},
            {u"SUM"_s, aggregate(oraSum, number)},
            {u"AVG"_s, aggregate(oraAvg, number)},
            {u"VARIANCE"_s, aggregate(oraVariance, number)},
            {u"VAR_SAMP"_s, aggregate(oraVarSamp, number)},
            {u"VAR_POP"_s, aggregate(oraVarPop, number)},
            {u"STDDEV"_s, aggregate(oraStddev, number)},
            {u"STDDEV_SAMP"_s, aggregate(oraStddevSamp, number)},
            {u"STDDEV_POP"_s, aggregate(oraStddevPop, number)},
            {u"COUNT"_s, aggregate("count", number)},
            {u"TRANSLATE"_s, textFunction(oraTranslate, 3, 3, text)},
            {u"TRIM FROM"_s, calling(oraTrimFrom, {3, 3, false},
                                     [](const Arguments &a, bool) { return trimFrom(a); })},
            {u"REGEXP_LIKE"_s, textFunction(oraRegexpLike, 2, 3, number)},
            {u"REGEXP_SUBSTR"_s, textFunction(oraRegexpSubstr, 2, 5, text)},
            {u"REGEXP_INSTR"_s, textFunction(oraRegexpInstr, 2, 5, number)},
            {u"REGEXP_COUNT"_s, textFunction(oraRegexpCount, 2, 4, number)},
            {u"REGEXP_REPLACE"_s, textFunction(oraRegexpReplace, 2, 6, text)},
            {u"EXTRACT"_s, plainFunction(oraExtract, 2, 2, number)},
            {u"MONTHS_BETWEEN"_s, plainFunction(oraMonthsBetween, 2, 2, number)},
            {u"NEXT_DAY"_s, plainFunction(oraNextDay, 2, 2, date)},
            {u"CAST"_s, special(2, 2, cast)},
        };
    }();
    return table;
}

} // namespace

const BuiltinFunctions::Signature *BuiltinFunctions::find(const QString &name)
{
    const auto it = entries().constFind(name);
    return it == entries().constEnd() ? nullptr : &it->signature;
}

PrintedExpr BuiltinFunctions::print(const QString &name, const std::vector<PrintedExpr> &arguments,
                                    bool distinct)
{
    return entries().value(name).print(arguments, distinct);
}

const std::vector<const runtime::ScalarFunction *> &BuiltinFunctions::runtimeFunctions()
{
    static const std::vector<const runtime::ScalarFunction *> functions = [] {
        std::vector<const runtime::ScalarFunction *> all;
        for (const Entry &entry : entries())
            if (entry.scalar)
                all.push_back(entry.scalar);
        return all;
    }();
    return functions;
}

const std::vector<const runtime::AggregateFunction *> &BuiltinFunctions::runtimeAggregates()
{
    static const std::vector<const runtime::AggregateFunction *> functions = [] {
        std::vector<const runtime::AggregateFunction *> all;
        for (const Entry &entry : entries())
            if (entry.aggregate)
                all.push_back(entry.aggregate);
        return all;
    }();
    return functions;
}

QString BuiltinFunctions::sortKey(const QString &sql)
{
    return QStringLiteral("ora_sort_key(") + sql + u')';
}

PrintedExpr BuiltinFunctions::asDate(const PrintedExpr &value, const QString &further)
{
    const QString function = value.type == ColumnType::Text ? QStringLiteral("ora_text_to_date(")
                                                            : nameOf(runtime::oraToDate) + u'(';
    return {function + value.sql + further + u')', ColumnType::Date};
}

QString BuiltinFunctions::asText(const PrintedExpr &value)
{
    if (value.type == ColumnType::Date)
        return QStringLiteral("ora_to_char(") + value.sql + QLatin1String(", 'D')");
    return value.sql;
}

namespace {

// A NUMBER column stored as an integer reads as SQLite writes it, digits and sign as Oracle's;
// any other number goes through the runtime function, which writes it as Oracle does (".5").
QString storedNumberAsText(const QString &column)
{
    return QStringLiteral("CASE typeof(") + column + QLatin1String(") WHEN 'integer' THEN ") +
           column + QLatin1String(" WHEN 'null' THEN '' ELSE ifnull(ora_concat(") + column +
           QLatin1String("), '') END");
}

bool nativelyJoined(const PrintedExpr &operand)
{
    return operand.type == ColumnType::Text ||
           (operand.type == ColumnType::Number && operand.storedColumn);
}

} // namespace

// Texts and stored numbers joined around a literal that is not empty are never NULL: SQLite's
// || then joins them as Oracle does, each NULL as nothing, without the runtime function.
PrintedExpr BuiltinFunctions::concatenation(const std::vector<PrintedExpr> &operands)
{
    QStringList parts;
    bool native = true;
    bool literal = false;
    for (const PrintedExpr &operand : operands) {
        parts.append(asText(operand));
        native = native && nativelyJoined(operand);
        literal = literal || (operand.sql.startsWith(u'\'') && operand.sql.size() > 2);
    }
    if (!native || !literal || parts.size() > 100)
        return {sqlite_text::variadicCall(QStringLiteral("ora_concat"), parts), ColumnType::Text};
    for (std::size_t i = 0; i < operands.size(); ++i) {
        QString &part = parts[qsizetype(i)];
        if (operands[i].type == ColumnType::Number)
            part = storedNumberAsText(part);
        else if (!part.startsWith(u'\''))
            part = QStringLiteral("ifnull(") + part + QLatin1String(", '')");
    }
    return {u'(' + parts.join(QLatin1String(" || ")) + u')', ColumnType::Text};
}

} // namespace hostdb::sql
