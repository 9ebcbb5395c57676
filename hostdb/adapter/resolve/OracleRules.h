#pragma once

#include "hostdb/adapter/model/ColumnType.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace hostdb::sql {

// The rules Oracle checks while it analyses a statement, raised with the server's errors.
class OracleRules
{
public:
    // Where the (+) marker may not stand: ORA-01719, ORA-25156 or ORA-30563.
    static void checkOuterMarker(int refusal, bool onOwnColumn);
    static void checkOuterJoinedTables(std::size_t markedTables);
    // One group function inside another needs a GROUP BY (ORA-00978); the stand-in carries none.
    static void checkGroupFunction(bool allowedHere, bool insideAnother, bool grouped);
    static void checkArguments(int count, int minimum, int maximum);
    // Operands of *, / and a sign, which take no DATE (ORA-00932).
    static void checkNumberOperands(std::initializer_list<ColumnType> types);
    static void checkStarArgument(bool star, bool countFunction);
    // ROWNUM numbers rows before grouping, so a grouped block cannot show it.
    static void checkRownumNotGrouped(bool usedRownum, bool grouped);
    static void checkOrderPosition(int position, int selected, bool integral = true);
    static void checkCompoundWidth(qsizetype first, qsizetype branch);
    static void checkValueCount(qsizetype values, qsizetype columns);
    static void checkSingleColumn(qsizetype columns);
    // A set of a row-value IN list: parenthesized (ORA-00920), as wide as the row (ORA-00913,
    // ORA-00947).
    static void checkRowSet(bool parenthesized, std::size_t width, std::size_t rowWidth);
    [[noreturn]] static void ambiguousSelectName();
    // Analytic functions stand in the select list and ORDER BY only (ORA-30483); ranking ones
    // need an ORDER BY in their window (ORA-30485).
    static void checkAnalytic(bool allowedHere, bool ordered, bool needsOrder);
    // Ranking functions, LAG and LEAD take no ROWS/RANGE frame (ORA-00907); a RANGE offset
    // measures one ORDER BY key (ORA-30486).
    static void checkFrameAllowed(bool framed, bool ranking);
    static void checkRangeKeys(std::size_t keys);
    // ORA-01795 beyond 1,000 values in an IN list.
    static void checkListLength(std::size_t values);
    // CASE results (ORA-00932) and compound branches (ORA-01790) share one type.
    static void checkSameType(ColumnType first, ColumnType other, int code);
    // A select-list value of a grouped block: ORA-00979, or ORA-00937 without GROUP BY.
    static void checkGroupedValue(const QString &valueSql, const QStringList &bareColumns,
                                  const QStringList &groupSqls, bool hasGroupBy);
};

} // namespace hostdb::sql
