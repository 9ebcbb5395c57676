#include "hostdb/adapter/OracleRules.h"

#include "hostdb/adapter/OracleError.h"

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

void OracleRules::checkGroupFunction(bool allowedHere, bool insideAnother)
{
    if (!allowedHere)
        throw OracleError(934, QStringLiteral("group function is not allowed here"));
    if (insideAnother)
        throw OracleError(935, QStringLiteral("group function is nested too deeply"));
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

void OracleRules::ambiguousSelectName()
{
    throw OracleError(960, QStringLiteral("ambiguous column naming in select list"));
}

} // namespace hostdb::sql
