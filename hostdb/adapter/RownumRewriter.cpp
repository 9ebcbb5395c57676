#include "hostdb/adapter/RownumRewriter.h"

#include "hostdb/adapter/SqliteText.h"

namespace hostdb::sql {

using sqlite_text::quoteIdentifier;

const QLatin1String RownumRewriter::ordinalColumn("korva$ord");

bool RownumRewriter::isRownum(const Expr &expr)
{
    return expr.kind == Expr::Kind::Name && expr.parts.size() == 1 && !expr.parts[0].quoted &&
           expr.parts[0].name == QLatin1String("ROWNUM");
}

bool RownumRewriter::mentionsRownum(const Expr *expr)
{
    if (!expr)
        return false;
    if (isRownum(*expr))
        return true;
    for (const auto &arg : expr->args) {
        if (mentionsRownum(arg.get()))
            return true;
    }
    return mentionsRownum(expr->operand.get()) || mentionsRownum(expr->elseExpr.get());
}

bool RownumRewriter::blockUsesRownum(const SelectBlock &block,
                                     const std::vector<OrderItem> &orderBy)
{
    for (const SelectItem &item : block.items) {
        if (mentionsRownum(item.expr.get()))
            return true;
    }
    for (const OrderItem &item : orderBy) {
        if (mentionsRownum(item.expr.get()))
            return true;
    }
    return mentionsRownum(block.where.get());
}

// ROWNUM <= n, ROWNUM < n and ROWNUM = 1 keep the first rows; other uses in WHERE are refused.
std::optional<RownumRewriter::Limit> RownumRewriter::limitOf(const Expr &conjunct)
{
    if (!mentionsRownum(&conjunct))
        return std::nullopt;
    if (conjunct.kind != Expr::Kind::Binary || conjunct.args.size() != 2)
        unsupported(QStringLiteral("ROWNUM in this condition"));
    QString op = conjunct.text;
    const Expr *bound = conjunct.args[1].get();
    if (isRownum(*conjunct.args[1])) {
        bound = conjunct.args[0].get();
        if (op == QLatin1String(">="))
            op = QStringLiteral("<=");
        else if (op == QLatin1String(">"))
            op = QStringLiteral("<");
    } else if (!isRownum(*conjunct.args[0])) {
        unsupported(QStringLiteral("ROWNUM in this condition"));
    }
    if (mentionsRownum(bound))
        unsupported(QStringLiteral("ROWNUM in this condition"));
    Limit limit;
    limit.bound = bound;
    if (op == QLatin1String("<="))
        limit.kind = Limit::Kind::AtMost;
    else if (op == QLatin1String("<"))
        limit.kind = Limit::Kind::Below;
    else if (op == QLatin1String("=") && bound->kind == Expr::Kind::Number && bound->text == u'1')
        limit.kind = Limit::Kind::FirstRow;
    return limit;
}

QString RownumRewriter::limitSql(const Limit &limit, const QString &boundSql)
{
    switch (limit.kind) {
    case Limit::Kind::AtMost:
        return QStringLiteral("ora_rownum_limit(") + boundSql + QLatin1String(", 0)");
    case Limit::Kind::Below:
        return QStringLiteral("ora_rownum_limit(") + boundSql + QLatin1String(", 1)");
    case Limit::Kind::FirstRow:
        return QStringLiteral("1");
    case Limit::Kind::Other:
        break;
    }
    unsupported(QStringLiteral("ROWNUM in this condition"));
}

QString RownumRewriter::bothLimits(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    return QStringLiteral("min(") + first + QLatin1String(", ") + second + u')';
}

QString RownumRewriter::rownumValue(const QString &ordinalSql)
{
    if (ordinalSql.isEmpty())
        return QStringLiteral("(ROW_NUMBER() OVER ())");
    return QStringLiteral("(ROW_NUMBER() OVER (ORDER BY ") + ordinalSql + QLatin1String("))");
}

// Numbers the rows of an ordered query in a hidden column, for a ROWNUM above it.
QString RownumRewriter::withOrdinal(const OrderedQuery &query)
{
    QStringList keys;
    for (std::size_t i = 0; i < query.orderPositions.size(); ++i) {
        const int position = query.orderPositions[i];
        if (position < 1)
            unsupported(QStringLiteral("ROWNUM over this ORDER BY"));
        keys.append(QStringLiteral("\"korva$o\".") + quoteIdentifier(query.names[position - 1]) +
                    query.orderDirections[int(i)]);
    }
    return QStringLiteral("SELECT \"korva$o\".*, ROW_NUMBER() OVER (ORDER BY ") +
           keys.join(QLatin1String(", ")) + QLatin1String(") AS ") +
           quoteIdentifier(ordinalColumn) + QLatin1String(" FROM (") + query.sql +
           QLatin1String(") AS \"korva$o\"");
}

QStringList RownumRewriter::sortAfterLimit(const std::vector<int> &orderPositions,
                                           const QStringList &orderDirections)
{
    QStringList keys;
    for (std::size_t i = 0; i < orderPositions.size(); ++i) {
        if (orderPositions[i] < 1)
            unsupported(QStringLiteral("ROWNUM in WHERE with an ORDER BY on a column not "
                                       "selected"));
        keys.append(QString::number(orderPositions[i]) + orderDirections[int(i)]);
    }
    return keys;
}

void RownumRewriter::checkLimitedBlock(bool grouped)
{
    if (grouped)
        unsupported(QStringLiteral("ROWNUM in WHERE together with GROUP BY, DISTINCT or group "
                                   "functions"));
}

// The first rows are taken as the scan meets them: materialized, so that no ORDER BY around
// them can change which rows they are.
QString RownumRewriter::limitedRows(const QString &limitedSql, const QStringList &sortKeys)
{
    QString sql = QStringLiteral("SELECT * FROM (WITH \"korva$l\" AS MATERIALIZED (") + limitedSql +
                  QLatin1String(") SELECT * FROM \"korva$l\") AS \"korva$l\"");
    if (!sortKeys.isEmpty())
        sql += QLatin1String(" ORDER BY ") + sortKeys.join(QLatin1String(", "));
    return sql;
}

} // namespace hostdb::sql
