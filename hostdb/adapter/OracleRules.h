#pragma once

#include <QString>

namespace hostdb::sql {

// The rules Oracle checks while it analyses a statement, raised with the server's errors.
class OracleRules
{
public:
    // Where the (+) marker may not stand: ORA-01719, ORA-25156 or ORA-30563.
    static void checkOuterMarker(int refusal, bool onOwnColumn);
    static void checkOuterJoinedTables(std::size_t markedTables);
    static void checkGroupFunction(bool allowedHere, bool insideAnother);
    static void checkArguments(int count, int minimum, int maximum);
    static void checkStarArgument(bool star, bool countFunction);
    // ROWNUM numbers rows before grouping, so a grouped block cannot show it.
    static void checkRownumNotGrouped(bool usedRownum, bool grouped);
    static void checkOrderPosition(int position, int selected, bool integral = true);
    static void checkCompoundWidth(qsizetype first, qsizetype branch);
    static void checkValueCount(qsizetype values, qsizetype columns);
    static void checkSingleColumn(qsizetype columns);
    [[noreturn]] static void ambiguousSelectName();
};

} // namespace hostdb::sql
