#include "hostdb/adapter/print/BuiltinFunctions.h"

#include "hostdb/adapter/resolve/OracleRules.h"
#include "hostdb/adapter/sqlite/SqliteText.h"
#include "platform/sqltext/OracleError.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace hostdb::sql {

namespace {

using Arguments = std::vector<PrintedExpr>;
using Printer = std::function<PrintedExpr(const Arguments &, bool)>;

struct Entry
{
    BuiltinFunctions::Signature signature;
    Printer print;
};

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

// A SQLite function taking the same arguments, the first one as text.
Entry textFunction(const QString &sqliteName, int minArguments, int maxArguments, ColumnType result)
{
    return {{minArguments, maxArguments, false}, [=](const Arguments &a, bool) {
                return PrintedExpr{sqliteName + u'(' + textArguments(a) + u')', result};
            }};
}

Entry plainFunction(const QString &sqliteName, int minArguments, int maxArguments,
                    ColumnType result)
{
    return {{minArguments, maxArguments, false}, [=](const Arguments &a, bool) {
                return PrintedExpr{sqliteName + u'(' + joined(a) + u')', result};
            }};
}

// The first argument's type, as TRUNC, ROUND, MAX and MIN keep it.
Entry sameTypeFunction(const QString &sqliteName, int minArguments, int maxArguments,
                       bool aggregate = false)
{
    return {{minArguments, maxArguments, aggregate}, [=](const Arguments &a, bool distinct) {
                const QString prefix = distinct ? QStringLiteral("DISTINCT ") : QString();
                return PrintedExpr{sqliteName + u'(' + prefix + joined(a) + u')', a[0].type};
            }};
}

// MAX and MIN: SQLite's own, or decimal ones for values that may be wider than a REAL.
Entry extremeAggregate(const QString &sqliteName, const QString &decimalName)
{
    return {{1, 1, true}, [=](const Arguments &a, bool distinct) {
                const QString prefix = distinct ? QStringLiteral("DISTINCT ") : QString();
                return PrintedExpr{(a[0].mayBeWide() ? decimalName : sqliteName) + u'(' + prefix +
                                       a[0].sql + u')',
                                   a[0].type};
            }};
}

Entry aggregate(const QString &sqliteName, ColumnType result)
{
    return {{1, 1, true}, [=](const Arguments &a, bool distinct) {
                const QString prefix = distinct ? QStringLiteral("DISTINCT ") : QString();
                return PrintedExpr{sqliteName + u'(' + prefix + a[0].sql + u')', result};
            }};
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
    if (type == QLatin1String("DATE") || type == QLatin1String("TIMESTAMP"))
        return {value.type == ColumnType::Date ? value.sql
                                               : QStringLiteral("ora_to_date(") + value.sql + u')',
                ColumnType::Date};
    throw OracleError(902, QStringLiteral("invalid datatype"));
}

// SUBSTR(text, 1, n) with a literal n of at least 1 is SQLite's substr: never empty where
// Oracle's is not NULL.
PrintedExpr substring(const Arguments &a)
{
    const bool plain = a.size() == 3 && a[1].sql == u'1' && a[2].type == ColumnType::Number &&
                       a[2].sql.toInt() >= 1 && a[0].type == ColumnType::Text;
    return {(plain ? QStringLiteral("substr(") : QStringLiteral("ora_substr(")) + textArguments(a) +
                u')',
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
    if (value.type == ColumnType::Text || bind)
        return {(type == ColumnType::Number ? QStringLiteral("ora_to_number(")
                                            : QStringLiteral("ora_to_date(")) +
                    value.sql + u')',
                type};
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
PrintedExpr extreme(const QString &sqliteName, const QString &decimalName, const Arguments &a)
{
    if (a.size() == 1)
        return a[0];
    const bool numbers = std::all_of(a.begin(), a.end(), [](const PrintedExpr &e) {
        return e.type == ColumnType::Number || isNullLiteral(e);
    });
    const QString &name = numbers && anyMayBeWide(a) ? decimalName : sqliteName;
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
        QStringLiteral("ora_to_char(") + a[0].sql + QLatin1String(", ") + kindLetter(a[0].type);
    if (a.size() > 1)
        sql += QLatin1String(", ") + joined(a, 1);
    return {sql + u')', ColumnType::Text};
}

const QHash<QString, Entry> &entries()
{
    static const QHash<QString, Entry> table = [] {
        QHash<QString, Entry> t;
        const ColumnType text = ColumnType::Text;
        const ColumnType number = ColumnType::Number;
        const ColumnType date = ColumnType::Date;
        t.insert(QStringLiteral("NVL"),
                 {{2, 2, false}, [](const Arguments &a, bool) { return nvl(a); }});
        t.insert(QStringLiteral("COALESCE"),
                 {{1, 255, false}, [](const Arguments &a, bool) { return coalesce(a); }});
        t.insert(QStringLiteral("NVL2"),
                 {{3, 3, false}, [](const Arguments &a, bool) {
                      return PrintedExpr{QStringLiteral("CASE WHEN ") + a[0].sql +
                                             QLatin1String(" IS NOT NULL THEN ") + a[1].sql +
                                             QLatin1String(" ELSE ") + a[2].sql +
                                             QLatin1String(" END"),
                                         firstKnown({a[1].type, a[2].type})};
                  }});
        t.insert(QStringLiteral("NULLIF"), sameTypeFunction(QStringLiteral("nullif"), 2, 2));
        t.insert(QStringLiteral("DECODE"),
                 {{3, 255, false}, [](const Arguments &a, bool) { return decode(a); }});
        t.insert(QStringLiteral("GREATEST"), {{1, 255, false}, [](const Arguments &a, bool) {
                                                  return extreme(QStringLiteral("max"),
                                                                 QStringLiteral("ora_greatest"), a);
                                              }});
        t.insert(QStringLiteral("LEAST"), {{1, 255, false}, [](const Arguments &a, bool) {
                                               return extreme(QStringLiteral("min"),
                                                              QStringLiteral("ora_least"), a);
                                           }});
        t.insert(QStringLiteral("TO_CHAR"),
                 {{1, 3, false}, [](const Arguments &a, bool) { return toChar(a); }});
        t.insert(QStringLiteral("CONCAT"), {{2, 2, false}, [](const Arguments &a, bool) {
                                                return BuiltinFunctions::concatenation(a);
                                            }});
        t.insert(QStringLiteral("SUBSTR"),
                 {{2, 3, false}, [](const Arguments &a, bool) { return substring(a); }});
        t.insert(QStringLiteral("UPPER"), textFunction(QStringLiteral("ora_upper"), 1, 1, text));
        t.insert(QStringLiteral("LOWER"), textFunction(QStringLiteral("ora_lower"), 1, 1, text));
        t.insert(QStringLiteral("INITCAP"),
                 textFunction(QStringLiteral("ora_initcap"), 1, 1, text));
        t.insert(QStringLiteral("TRIM"), textFunction(QStringLiteral("ora_trim"), 1, 1, text));
        t.insert(QStringLiteral("LTRIM"), textFunction(QStringLiteral("ora_ltrim"), 1, 2, text));
        t.insert(QStringLiteral("RTRIM"), textFunction(QStringLiteral("ora_rtrim"), 1, 2, text));
        t.insert(QStringLiteral("REPLACE"),
                 textFunction(QStringLiteral("ora_replace"), 2, 3, text));
        t.insert(QStringLiteral("LPAD"), textFunction(QStringLiteral("ora_lpad"), 2, 3, text));
        t.insert(QStringLiteral("RPAD"), textFunction(QStringLiteral("ora_rpad"), 2, 3, text));
        t.insert(QStringLiteral("INSTR"), textFunction(QStringLiteral("ora_instr"), 2, 4, number));
        t.insert(QStringLiteral("LENGTH"),
                 textFunction(QStringLiteral("ora_length"), 1, 1, number));
        t.insert(QStringLiteral("CHR"), plainFunction(QStringLiteral("ora_chr"), 1, 1, text));
        t.insert(QStringLiteral("ASCII"), textFunction(QStringLiteral("unicode"), 1, 1, number));
        t.insert(QStringLiteral("TO_DATE"),
                 plainFunction(QStringLiteral("ora_to_date"), 1, 3, date));
        // ANSI literals have one fixed format, whatever the session's; fractions of a second
        // are beyond what the stand-in keeps.
        t.insert(QStringLiteral("DATE LITERAL"),
                 {{1, 1, false}, [](const Arguments &a, bool) {
                      return PrintedExpr{QStringLiteral("ora_to_date(") + a[0].sql +
                                             QLatin1String(", 'YYYY-MM-DD')"),
                                         ColumnType::Date};
                  }});
        t.insert(QStringLiteral("TIMESTAMP LITERAL"),
                 {{1, 1, false}, [](const Arguments &a, bool) {
                      return PrintedExpr{QStringLiteral("ora_to_date(substr(") + a[0].sql +
                                             QLatin1String(", 1, 19), 'YYYY-MM-DD HH24:MI:SS')"),
                                         ColumnType::Date};
                  }});
        t.insert(QStringLiteral("TO_NUMBER"),
                 plainFunction(QStringLiteral("ora_to_number"), 1, 1, number));
        t.insert(QStringLiteral("TRUNC"), sameTypeFunction(QStringLiteral("ora_trunc"), 1, 2));
        t.insert(QStringLiteral("ROUND"), sameTypeFunction(QStringLiteral("ora_round"), 1, 2));
        t.insert(QStringLiteral("ADD_MONTHS"),
                 plainFunction(QStringLiteral("ora_add_months"), 2, 2, date));
        t.insert(QStringLiteral("LAST_DAY"),
                 plainFunction(QStringLiteral("ora_last_day"), 1, 1, date));
        t.insert(QStringLiteral("ABS"), plainFunction(QStringLiteral("ora_abs"), 1, 1, number));
        t.insert(QStringLiteral("SIGN"), plainFunction(QStringLiteral("ora_sign"), 1, 1, number));
        t.insert(QStringLiteral("FLOOR"), plainFunction(QStringLiteral("ora_floor"), 1, 1, number));
        t.insert(QStringLiteral("CEIL"), plainFunction(QStringLiteral("ora_ceil"), 1, 1, number));
        t.insert(QStringLiteral("MOD"), plainFunction(QStringLiteral("ora_mod"), 2, 2, number));
        t.insert(QStringLiteral("POWER"), plainFunction(QStringLiteral("ora_power"), 2, 2, number));
        t.insert(QStringLiteral("MAX"),
                 extremeAggregate(QStringLiteral("max"), QStringLiteral("ora_max")));
        t.insert(QStringLiteral("MIN"),
                 extremeAggregate(QStringLiteral("min"), QStringLiteral("ora_min")));
        t.insert(QStringLiteral("SUM"), aggregate(QStringLiteral("ora_sum"), number));
        t.insert(QStringLiteral("AVG"), aggregate(QStringLiteral("ora_avg"), number));
        t.insert(QStringLiteral("COUNT"), aggregate(QStringLiteral("count"), number));
        t.insert(QStringLiteral("TRANSLATE"),
                 textFunction(QStringLiteral("ora_translate"), 3, 3, text));
        t.insert(QStringLiteral("TRIM FROM"),
                 {{3, 3, false}, [](const Arguments &a, bool) {
                      return PrintedExpr{QStringLiteral("ora_trim_from(") + a[0].sql +
                                             QLatin1String(", ") + a[1].sql + QLatin1String(", ") +
                                             BuiltinFunctions::asText(a[2]) + u')',
                                         ColumnType::Text};
                  }});
        t.insert(QStringLiteral("REGEXP_LIKE"),
                 textFunction(QStringLiteral("ora_regexp_like"), 2, 3, number));
        t.insert(QStringLiteral("REGEXP_SUBSTR"),
                 textFunction(QStringLiteral("ora_regexp_substr"), 2, 5, text));
        t.insert(QStringLiteral("REGEXP_INSTR"),
                 textFunction(QStringLiteral("ora_regexp_instr"), 2, 5, number));
        t.insert(QStringLiteral("REGEXP_COUNT"),
                 textFunction(QStringLiteral("ora_regexp_count"), 2, 4, number));
        t.insert(QStringLiteral("REGEXP_REPLACE"),
                 textFunction(QStringLiteral("ora_regexp_replace"), 2, 6, text));
        t.insert(QStringLiteral("EXTRACT"),
                 plainFunction(QStringLiteral("ora_extract"), 2, 2, number));
        t.insert(QStringLiteral("MONTHS_BETWEEN"),
                 plainFunction(QStringLiteral("ora_months_between"), 2, 2, number));
        t.insert(QStringLiteral("NEXT_DAY"),
                 plainFunction(QStringLiteral("ora_next_day"), 2, 2, date));
        t.insert(QStringLiteral("CAST"),
                 {{2, 2, false}, [](const Arguments &a, bool) { return cast(a); }});
        return t;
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

QString BuiltinFunctions::sortKey(const QString &sql)
{
    return QStringLiteral("ora_sort_key(") + sql + u')';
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
