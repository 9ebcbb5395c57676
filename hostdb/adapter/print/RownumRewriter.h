#pragma once

#include "hostdb/adapter/model/SqlTree.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace hostdb::sql {

// Carries Oracle's ROWNUM into SQLite: a first-rows condition becomes a LIMIT taken before the
// block's ORDER BY, and ROWNUM as a value a row number in the order rows were produced.
class RownumRewriter
{
public:
    // The hidden column that numbers the rows of an ordered derived table.
    static const QLatin1String ordinalColumn;

    struct Limit
    {
        enum class Kind
        {
            AtMost,   // ROWNUM <= bound
            Below,    // ROWNUM < bound
            FirstRow, // ROWNUM = 1
            Equal,    // ROWNUM = bound: the first row when the bound is 1, else none
            Above,    // ROWNUM > bound: every row when the bound is below 1, else none
            AtLeast,  // ROWNUM >= bound: every row when the bound is at most 1, else none
            Other     // refused once the bound is known to be valid
        };
        Kind kind = Kind::Other;
        const Expr *bound = nullptr;
    };

    // An ordered query as it is numbered for a ROWNUM above it.
    struct OrderedQuery
    {
        QString sql;
        QStringList names;
        std::vector<int> orderPositions; // 1-based output column of each key, 0: not selected
        QStringList orderDirections;
    };

    static bool isRownum(const Expr &expr);
    // ROWNUM in this block's own expressions, not in its sub-queries.
    static bool mentionsRownum(const Expr *expr);
    static bool blockUsesRownum(const SelectBlock &block, const std::vector<OrderItem> &orderBy);
    // The first-rows limit a WHERE conjunct states; empty when it does not mention ROWNUM.
    static std::optional<Limit> limitOf(const Expr &conjunct);
    // The LIMIT value of `limit` with its bound printed as `boundSql`.
    static QString limitSql(const Limit &limit, const QString &boundSql);
    // Two limits of one WHERE clause: the smaller holds.
    static QString bothLimits(const QString &first, const QString &second);
    // ROWNUM as a value: numbered by `ordinalSql` when the source carries its order, else as read.
    static QString rownumValue(const QString &ordinalSql);
    static QString withOrdinal(const OrderedQuery &query);
    // The block's own ORDER BY, applied around its limited rows.
    static QStringList sortAfterLimit(const std::vector<int> &orderPositions,
                                      const QStringList &orderDirections);
    // Refuses a grouped block whose first rows come from a join.
    static void checkLimitedBlock(bool grouped, bool singleSource);
    // The one source of a grouped block, cut to its first rows.
    static QString limitedSource(const QString &fromSql, const QString &alias,
                                 const QStringList &where, const QString &limit);
    static QString limitedRows(const QString &limitedSql, const QStringList &sortKeys);
};

} // namespace hostdb::sql
