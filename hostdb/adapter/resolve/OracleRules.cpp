#include "hostdb/adapter/resolve/OracleRules.h"

#include "platform/sqltext/OracleError.h"

namespace hostdb::sql {

void OracleRules::checkOuterMarker(int refusal, bool onOwnColumn)
{
    if (refusal == 1719)
        throw OracleError(1719, QStringLiteral("outer join operator (+) not allowed in operand of "
                                               "OR or IN"));
    if (refusal == 25156)
        throw OracleError(25156, QStringLiteral("old style outer join (+) cannot be used with "
                                                "ANSI joins"));
    if (refusal != 0)
        throw OracleError(refusal, QStringLiteral("outer join operator (+) is not allowed here"));
    if (!onOwnColumn)
        throw OracleError(1705, QStringLiteral("an outer join cannot be specified on a correlation "
                                               "column"));
}

void OracleRules::checkOuterJoinedTables(std::size_t markedTables)
{
    if (markedTables > 1)
        throw OracleError(1468,
                          QStringLiteral("a predicate may reference only one outer-joined table"));
}

void OracleRules::checkGroupFunction(bool allowedHere, bool insideAnother, bool grouped)
{
    if (!allowedHere)
        throw OracleError(934, QStringLiteral("group function is not allowed here"));
    if (insideAnother && !grouped)
        throw OracleError(978, QStringLiteral("nested group function without GROUP BY"));
    if (insideAnother)
        throw OracleError(900, QStringLiteral("invalid SQL statement: nested group functions are "
                                              "not supported by the stand-in"));
}

void OracleRules::checkNumberOperands(std::initializer_list<ColumnType> types)
{
    for (ColumnType type : types) {
        if (type == ColumnType::Date)
            throw OracleError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got "
                                                  "DATE"));
    }
}

void OracleRules::checkArguments(int count, int minimum, int maximum)
{
    if (count < minimum || count > maximum)
        throw OracleError(909, QStringLiteral("invalid number of arguments"));
}

void OracleRules::checkStarArgument(bool star, bool countFunction)
{
    if (star && !countFunction)
        throw OracleError(936, QStringLiteral("missing expression"));
}

void OracleRules::checkRownumNotGrouped(bool usedRownum, bool grouped)
{
    if (usedRownum && grouped)
        throw OracleError(979, QStringLiteral("not a GROUP BY expression"));
}

void OracleRules::checkOrderPosition(int position, int selected, bool integral)
{
    if (position < 1 || position > selected || !integral)
        throw OracleError(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list "
                                               "expression"));
}

void OracleRules::checkCompoundWidth(qsizetype first, qsizetype branch)
{
    if (first != branch)
        throw OracleError(1789,
                          QStringLiteral("query block has incorrect number of result columns"));
}

void OracleRules::checkValueCount(qsizetype values, qsizetype columns)
{
    if (values > columns)
        throw OracleError(913, QStringLiteral("too many values"));
    if (values < columns)
        throw OracleError(947, QStringLiteral("not enough values"));
}

void OracleRules::checkSingleColumn(qsizetype columns)
{
    if (columns != 1)
        throw OracleError(913, QStringLiteral("too many values"));
}

void OracleRules::checkRowSet(bool parenthesized, std::size_t width, std::size_t rowWidth)
{
    if (!parenthesized)
        throw OracleError(920, QStringLiteral("invalid relational operator"));
    checkValueCount(qsizetype(width), qsizetype(rowWidth));
}

void OracleRules::ambiguousSelectName()
{
    throw OracleError(960, QStringLiteral("ambiguous column naming in select list"));
}

void OracleRules::checkAnalytic(bool allowedHere, bool ordered, bool needsOrder)
{
    if (!allowedHere)
        throw OracleError(30483, QStringLiteral("window  functions are not allowed here"));
    if (needsOrder && !ordered)
        throw OracleError(30485, QStringLiteral("missing ORDER BY expression in the window "
                                                "specification"));
}

void OracleRules::checkFrameAllowed(bool framed, bool ranking)
{
    if (framed && ranking)
        throw OracleError(907, QStringLiteral("missing right parenthesis"));
}

void OracleRules::checkRangeKeys(std::size_t keys)
{
    if (keys != 1)
        throw OracleError(30486, QStringLiteral("invalid window aggregation group in the window "
                                                "specification"));
}

void OracleRules::checkListLength(std::size_t values)
{
    if (values > 1000)
        throw OracleError(1795, QStringLiteral("maximum number of expressions in a list is 1000"));
}

namespace {

QString oracleTypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Number:
        return QStringLiteral("NUMBER");
    case ColumnType::Date:
        return QStringLiteral("DATE");
    case ColumnType::Text:
        return QStringLiteral("CHAR");
    case ColumnType::Unknown:
        break;
    }
    return QStringLiteral("-");
}

} // namespace

void OracleRules::checkSameType(ColumnType first, ColumnType other, int code)
{
    if (first == ColumnType::Unknown || other == ColumnType::Unknown || first == other)
        return;
    if (code == 1790)
        throw OracleError(1790, QStringLiteral("expression must have same datatype as "
                                               "corresponding expression"));
    throw OracleError(code, QStringLiteral("inconsistent datatypes: expected %1 got %2")
                                .arg(oracleTypeName(first), oracleTypeName(other)));
}

void OracleRules::checkGroupedValue(const QString &valueSql, const QStringList &bareColumns,
                                    const QStringList &groupSqls, bool hasGroupBy)
{
    if (groupSqls.contains(valueSql))
        return;
    for (const QString &column : bareColumns) {
        const bool grouped = std::any_of(groupSqls.begin(), groupSqls.end(), [&](const QString &g) {
            return g == column || (g.contains(column) && valueSql.contains(g));
        });
        if (grouped)
            continue;
        if (hasGroupBy)
            throw OracleError(979, QStringLiteral("not a GROUP BY expression"));
        throw OracleError(937, QStringLiteral("not a single-group group function"));
    }
}

} // namespace hostdb::sql
