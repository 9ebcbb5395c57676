#include "hostdb/adapter/print/RownumRewriter.h"

#include "hostdb/adapter/sqlite/SqliteText.h"

#include <QHash>

namespace hostdb::sql {

using sqlite_text::quoteIdentifier;

const QLatin1String RownumRewriter::ordinalColumn("korva$ord");

namespace {

// A LIMIT that keeps every row and still takes part in min() with another limit.
const QLatin1String allRows("9223372036854775807");

} // namespace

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

// A comparison of ROWNUM with a bound keeps the first rows: ROWNUM numbers only the rows that
// pass, so "ROWNUM > 1" and "ROWNUM = 2" keep none. Other uses in WHERE are refused.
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
        static const QHash<QString, QString> mirrored = {
            {QStringLiteral(">="), QStringLiteral("<=")},
            {QStringLiteral(">"), QStringLiteral("<")},
            {QStringLiteral("<="), QStringLiteral(">=")},
            {QStringLiteral("<"), QStringLiteral(">")}};
        op = mirrored.value(op, op);
    } else if (!isRownum(*conjunct.args[0])) {
        unsupported(QStringLiteral("ROWNUM in this condition"));
    }
    if (mentionsRownum(bound))
        unsupported(QStringLiteral("ROWNUM in this condition"));
    Limit limit;
    limit.bound = bound;
    if (op == QLatin1String("<="))
        limit.kind = Limit::Kind::AtMost;
    else if (op == QLatin1String("<") || op == QLatin1String("<>") || op == QLatin1String("!="))
        limit.kind = Limit::Kind::Below;
    else if (op == QLatin1String("=") && bound->kind == Expr::Kind::Number && bound->text == u'1')
        limit.kind = Limit::Kind::FirstRow;
    else if (op == QLatin1String("="))
        limit.kind = Limit::Kind::Equal;
    else if (op == QLatin1String(">"))
        limit.kind = Limit::Kind::Above;
    else if (op == QLatin1String(">="))
        limit.kind = Limit::Kind::AtLeast;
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
    case Limit::Kind::Equal:
        return QStringLiteral("(CASE WHEN ") + boundSql + QLatin1String(" = 1 THEN 1 ELSE 0 END)");
    case Limit::Kind::Above:
        return QStringLiteral("(CASE WHEN ") + boundSql + QLatin1String(" < 1 THEN ") + allRows +
               QLatin1String(" ELSE 0 END)");
    case Limit::Kind::AtLeast:
        return QStringLiteral("(CASE WHEN ") + boundSql + QLatin1String(" <= 1 THEN ") + allRows +
               QLatin1String(" ELSE 0 END)");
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

void RownumRewriter::checkLimitedBlock(bool grouped, bool singleSource)
{
    if (grouped && !singleSource)
        unsupported(QStringLiteral("ROWNUM in WHERE together with joins and GROUP BY, DISTINCT "
                                   "or group functions"));
}

// ROWNUM counts rows before they are grouped: the first rows of the one source are taken under
// its own alias, and the block groups those.
QString RownumRewriter::limitedSource(const QString &fromSql, const QString &alias,
                                      const QStringList &where, const QString &limit)
{
    QString sql = QStringLiteral("(SELECT * FROM ") + fromSql;
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + sqlite_text::conjunction(where);
    return sql + QLatin1String(" LIMIT ") + limit + QLatin1String(") AS ") + alias;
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
