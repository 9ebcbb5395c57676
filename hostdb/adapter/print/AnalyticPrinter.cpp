#include "hostdb/adapter/print/AnalyticPrinter.h"

#include "hostdb/adapter/print/BuiltinFunctions.h"
#include "hostdb/adapter/print/ExpressionPrinter.h"
#include "hostdb/adapter/resolve/NameResolver.h"
#include "hostdb/adapter/resolve/OracleRules.h"
#include "hostdb/adapter/sqlite/SqliteText.h"

#include <QHash>
#include <optional>

namespace hostdb::sql {

namespace {

struct AnalyticFunction
{
    QString sqliteName;
    int minArguments = 0;
    int maxArguments = 0;
    bool needsOrder = false; // ORA-30485 without an ORDER BY in its window
    bool keepsType = false;  // of its first argument; else a number
};

// The analytic functions the stand-in carries, by Oracle's name.
std::optional<AnalyticFunction> analyticFunction(const QString &name)
{
    static const QHash<QString, AnalyticFunction> functions = {
        {QStringLiteral("ROW_NUMBER"), {QStringLiteral("row_number"), 0, 0, true, false}},
        {QStringLiteral("RANK"), {QStringLiteral("rank"), 0, 0, true, false}},
        {QStringLiteral("DENSE_RANK"), {QStringLiteral("dense_rank"), 0, 0, true, false}},
        {QStringLiteral("NTILE"), {QStringLiteral("ntile"), 1, 1, true, false}},
        {QStringLiteral("LAG"), {QStringLiteral("lag"), 1, 3, true, true}},
        {QStringLiteral("LEAD"), {QStringLiteral("lead"), 1, 3, true, true}},
        {QStringLiteral("FIRST_VALUE"), {QStringLiteral("first_value"), 1, 1, false, true}},
        {QStringLiteral("LAST_VALUE"), {QStringLiteral("last_value"), 1, 1, false, true}},
        {QStringLiteral("SUM"), {QStringLiteral("ora_sum"), 1, 1, false, false}},
        {QStringLiteral("AVG"), {QStringLiteral("ora_avg"), 1, 1, false, false}},
        {QStringLiteral("COUNT"), {QStringLiteral("count"), 1, 1, false, false}},
        {QStringLiteral("MIN"), {QStringLiteral("min"), 1, 1, false, true}},
        {QStringLiteral("MAX"), {QStringLiteral("max"), 1, 1, false, true}},
    };
    const auto it = functions.constFind(name);
    return it == functions.constEnd() ? std::nullopt : std::optional(*it);
}

QString frameBoundSql(const FrameBound &bound)
{
    switch (bound.kind) {
    case FrameBound::Kind::UnboundedPreceding:
        return QStringLiteral("UNBOUNDED PRECEDING");
    case FrameBound::Kind::CurrentRow:
        return QStringLiteral("CURRENT ROW");
    case FrameBound::Kind::UnboundedFollowing:
        return QStringLiteral("UNBOUNDED FOLLOWING");
    case FrameBound::Kind::Preceding:
    case FrameBound::Kind::Following:
        break;
    }
    if (bound.offset->kind != Expr::Kind::Number)
        unsupported(QStringLiteral("a window frame offset other than a number"));
    return ExpressionPrinter::numberLiteral(bound.offset->text) +
           QLatin1String(bound.kind == FrameBound::Kind::Preceding ? " PRECEDING" : " FOLLOWING");
}

bool rangeOffsets(const Window &window)
{
    return window.frameUnit == QLatin1String("RANGE") &&
           std::any_of(window.frame.begin(), window.frame.end(),
                       [](const FrameBound &bound) { return bool(bound.offset); });
}

// ROWS and RANGE frames as SQLite writes them, a single bound ending at the current row. A RANGE
// offset measures the one ORDER BY key (ORA-30486 with more), a number here.
QString frameClause(const Window &window, ColumnType keyType)
{
    const FrameBound::Kind start = window.frame.front().kind;
    const FrameBound::Kind end =
        window.frame.size() > 1 ? window.frame.back().kind : FrameBound::Kind::CurrentRow;
    if (start > end || start == FrameBound::Kind::UnboundedFollowing ||
        end == FrameBound::Kind::UnboundedPreceding)
        unsupported(QStringLiteral("this window frame"));
    QStringList bounds;
    for (const FrameBound &bound : window.frame)
        bounds.append(frameBoundSql(bound));
    if (bounds.size() == 1)
        bounds.append(QStringLiteral("CURRENT ROW"));
    if (rangeOffsets(window)) {
        OracleRules::checkRangeKeys(window.orderBy.size());
        if (keyType != ColumnType::Number)
            unsupported(QStringLiteral("a RANGE offset over a key that is no number"));
    }
    return window.frameUnit + QLatin1String(" BETWEEN ") + bounds.join(QLatin1String(" AND "));
}

} // namespace

// An analytic function: SQLite's window functions, ordered as Oracle orders (nulls last).
PrintedExpr AnalyticPrinter::printAnalytic(const Expr &expr, ExprContext &context)
{
    const QString name =
        expr.parts.size() == 1 && !expr.parts[0].quoted ? expr.parts[0].name : QString();
    const std::optional<AnalyticFunction> function = analyticFunction(name);
    if (!function)
        unsupported(dottedName(expr.parts) + QLatin1String(" as an analytic function"));
    const bool framed = !expr.window->frameUnit.isEmpty();
    OracleRules::checkFrameAllowed(framed, function->needsOrder);
    OracleRules::checkAnalytic(context.aggregatesAllowed && context.windowsAllowed &&
                                   !context.insideAggregate,
                               !expr.window->orderBy.empty(), function->needsOrder || framed);
    ExprContext inner = context;
    inner.windowsAllowed = false;
    OracleRules::checkArguments(int(expr.args.size()), function->minArguments,
                                function->maxArguments);
    QStringList arguments;
    ColumnType type = ColumnType::Number;
    for (const auto &arg : expr.args) {
        const PrintedExpr printed = m_expressions.print(*arg, inner);
        if (arguments.isEmpty() && function->keepsType)
            type = printed.type;
        arguments.append(printed.sql);
    }
    const QString window = printWindow(*expr.window, inner);
    ExpressionPrinter::absorb(context, inner);
    return {function->sqliteName + u'(' +
                (expr.distinct ? QStringLiteral("DISTINCT ") : QString()) +
                arguments.join(QLatin1String(", ")) + u')' + window,
            type};
}

// OVER (...): partitions, order (nulls sorted as Oracle sorts them) and frame.
QString AnalyticPrinter::printWindow(const Window &window, ExprContext &inner)
{
    QStringList parts;
    QStringList partitions;
    for (const auto &part : window.partitionBy)
        partitions.append(m_expressions.print(*part, inner).sql);
    if (!partitions.isEmpty())
        parts.append(QStringLiteral("PARTITION BY ") + partitions.join(QLatin1String(", ")));
    QStringList keys;
    ColumnType keyType = ColumnType::Unknown;
    for (const OrderItem &item : window.orderBy) {
        const PrintedExpr key = m_expressions.print(*item.expr, inner);
        if (keys.isEmpty())
            keyType = key.type;
        // A RANGE offset measures the key itself, which SQLite would read as a REAL.
        if (key.mayBeWide() && rangeOffsets(window))
            unsupported(QStringLiteral("a RANGE offset over a NUMBER wider than 15 digits"));
        keys.append(ExpressionPrinter::sortedBy(key) + ExpressionPrinter::orderSuffix(item));
    }
    if (!keys.isEmpty())
        parts.append(QStringLiteral("ORDER BY ") + keys.join(QLatin1String(", ")));
    if (!window.frameUnit.isEmpty())
        parts.append(frameClause(window, keyType));
    return QStringLiteral(" OVER (") + parts.join(u' ') + u')';
}

// SQLite's group_concat takes no order of its own: the runtime aggregate sorts its rows, each key
// followed by 1 for descending plus 2 for nulls first. OVER (PARTITION BY ...) makes it an
// analytic function.
PrintedExpr AnalyticPrinter::printListagg(const Expr &expr, ExprContext &context)
{
    OracleRules::checkArguments(int(expr.args.size()), 1, 2);
    if (expr.window)
        OracleRules::checkAnalytic(context.aggregatesAllowed && context.windowsAllowed &&
                                       !context.insideAggregate,
                                   true, false);
    else
        OracleRules::checkGroupFunction(context.aggregatesAllowed, context.insideAggregate,
                                        context.grouped);
    ExprContext inner = context;
    inner.insideAggregate = true;
    inner.windowsAllowed = false;
    inner.rownumSql.clear();
    QStringList arguments{BuiltinFunctions::asText(m_expressions.print(*expr.args[0], inner)),
                          expr.args.size() > 1
                              ? BuiltinFunctions::asText(m_expressions.print(*expr.args[1], inner))
                              : QStringLiteral("NULL")};
    for (const OrderItem &item : expr.withinGroup->orderBy) {
        const bool nullsFirst = item.nulls == OrderItem::Nulls::Default
                                    ? item.descending
                                    : item.nulls == OrderItem::Nulls::First;
        arguments.append(m_expressions.print(*item.expr, inner).sql);
        arguments.append(QString::number((item.descending ? 1 : 0) + (nullsFirst ? 2 : 0)));
    }
    QString sql =
        (expr.distinct ? QStringLiteral("ora_listagg_distinct(") : QStringLiteral("ora_listagg(")) +
        arguments.join(QLatin1String(", ")) + u')';
    if (expr.window)
        sql += printWindow(*expr.window, inner);
    ExpressionPrinter::absorb(context, inner);
    context.sawAggregate = context.sawAggregate || !expr.window;
    return {sql, ColumnType::Text};
}

} // namespace hostdb::sql
