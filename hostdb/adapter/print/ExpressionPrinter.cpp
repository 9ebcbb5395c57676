#include "hostdb/adapter/print/ExpressionPrinter.h"

#include "hostdb/adapter/print/BuiltinFunctions.h"
#include "hostdb/adapter/resolve/NamedArguments.h"
#include "hostdb/adapter/resolve/OracleFunctionNames.h"
#include "hostdb/adapter/resolve/OracleRules.h"
#include "hostdb/adapter/sqlite/SqliteText.h"
#include "hostdb/adapter/values/OracleNumber.h"
#include "platform/sqltext/OracleError.h"

#include <algorithm>

namespace hostdb::sql {

using sqlite_text::bindOpen;
using sqlite_text::quoteIdentifier;
using sqlite_text::quoteLiteral;

namespace {

// A column, or UPPER or LOWER of one: a text that is cheap to read again and that an index may
// hold, so that bounding it by a LIKE pattern's prefix costs nothing when no index does.
bool boundedByPrefix(const Expr &text)
{
    if (text.kind == Expr::Kind::Name)
        return true;
    if (text.kind != Expr::Kind::Call || text.parts.size() != 1 || text.args.size() != 1 ||
        text.args[0]->kind != Expr::Kind::Name)
        return false;
    const QString &function = text.parts[0].name;
    return function == QLatin1String("UPPER") || function == QLatin1String("LOWER");
}

// The operands of a chain of one associative operator, "a OR b OR c", in their order.
void chainOperands(const Expr *expr, QLatin1String op, std::vector<const Expr *> &operands)
{
    if (!expr)
        return;
    if (expr->kind == Expr::Kind::Binary && expr->text == op) {
        chainOperands(expr->args[0].get(), op, operands);
        chainOperands(expr->args[1].get(), op, operands);
        return;
    }
    operands.push_back(expr);
}

// Two numbers SQLite's own comparison would round: one of them may be wider than a REAL.
bool comparedAsDecimals(const PrintedExpr &left, const PrintedExpr &right)
{
    return left.type == ColumnType::Number && right.type == ColumnType::Number &&
           (left.mayBeWide() || right.mayBeWide());
}

// A comparison of numbers that may be wide, as decimals; equality with a value that is not
// keeps SQLite's own, so that an index still finds it. Empty when SQLite's own is exact.
QString wideComparison(const PrintedExpr &left, const QString &op, const PrintedExpr &right)
{
    if (!comparedAsDecimals(left, right))
        return {};
    if (op == QLatin1String("=") && left.mayBeWide() != right.mayBeWide()) {
        const PrintedExpr &wide = left.mayBeWide() ? left : right;
        const PrintedExpr &narrow = left.mayBeWide() ? right : left;
        return u'(' + narrow.sql + QLatin1String(" = ora_narrow(") + wide.sql + QLatin1String("))");
    }
    return QStringLiteral("(ora_compare(") + left.sql + QLatin1String(", ") + right.sql +
           QLatin1String(") ") + op + QLatin1String(" 0)");
}

// A comparison as Oracle decides it, in parentheses: the decimal one where a number may be wide.
QString comparisonSql(const PrintedExpr &left, const QString &op, const PrintedExpr &right)
{
    QString wide = wideComparison(left, op, right);
    if (!wide.isEmpty())
        return wide;
    return u'(' + left.sql + u' ' + op + u' ' + right.sql + u')';
}

// x [NOT] IN (...) where a number may be wider than a REAL: one comparison per value.
QString wideMembership(const PrintedExpr &value, const std::vector<PrintedExpr> &items,
                       bool negated)
{
    const bool wide =
        value.mayBeWide() || std::any_of(items.begin(), items.end(),
                                         [](const PrintedExpr &item) { return item.mayBeWide(); });
    if (!wide || value.type != ColumnType::Number)
        return {};
    const QString op = negated ? QStringLiteral("<>") : QStringLiteral("=");
    QStringList terms;
    for (const PrintedExpr &item : items)
        terms.append(comparisonSql(value, op, item));
    return u'(' + terms.join(QLatin1String(negated ? " AND " : " OR ")) + u')';
}

} // namespace

ExpressionPrinter::ExpressionPrinter(const NameResolver &resolver, BindMarkers &binds,
                                     SequencePrinter &sequences, SubqueryPrinter &subqueries)
    : m_resolver(resolver), m_binds(binds), m_sequences(sequences), m_subqueries(subqueries),
      m_analytic(*this)
{
}

PrintedExpr ExpressionPrinter::print(const Expr &expr, ExprContext &context)
{
    switch (expr.kind) {
    case Expr::Kind::Name:
        return printName(expr, context);
    case Expr::Kind::String:
        if (expr.text.isEmpty())
            return {QStringLiteral("NULL"), ColumnType::Text};
        return {quoteLiteral(expr.text), ColumnType::Text};
    case Expr::Kind::Number:
        return {numberLiteral(expr.text), ColumnType::Number};
    case Expr::Kind::Null:
        return {QStringLiteral("NULL"), ColumnType::Unknown};
    case Expr::Kind::Bind:
        return {m_binds.marker(expr.text), ColumnType::Unknown};
    case Expr::Kind::Star:
        return {QStringLiteral("*"), ColumnType::Number};
    case Expr::Kind::Unary: {
        PrintedExpr operand = print(*expr.args[0], context);
        if (expr.text == QLatin1String("NOT"))
            return {QStringLiteral("(NOT ") + operand.sql + u')', ColumnType::Number};
        if (expr.text == QLatin1String("-"))
            OracleRules::checkNumberOperands({operand.type});
        // SQLite's own negation reads a wide number's text as a REAL.
        if (expr.text == QLatin1String("-") && operand.mayBeWide())
            return {QStringLiteral("ora_sub(0, ") + operand.sql + u')', ColumnType::Number};
        if (expr.text == QLatin1String("-"))
            return {QStringLiteral("(-") + operand.sql + u')', ColumnType::Number};
        return operand;
    }
    case Expr::Kind::Binary:
        return printBinary(expr, context);
    case Expr::Kind::Call:
        return printCall(expr, context);
    case Expr::Kind::Case:
        return printCase(expr, context);
    case Expr::Kind::Subquery:
        return printSubqueryValue(expr, context);
    default:
        return printPredicate(expr, context);
    }
}

PrintedExpr ExpressionPrinter::printName(const Expr &expr, ExprContext &context)
{
    if (SequencePrinter::isSequenceValue(expr.parts))
        return m_sequences.value(expr, context);
    const NameResolver::Resolved resolved = m_resolver.resolve(expr.parts, context.scope);
    if (expr.outerMarker) {
        OracleRules::checkOuterMarker(context.markerError,
                                      resolved.kind == NameResolver::Resolved::Kind::Column &&
                                          resolved.scope == context.scope);
        context.marked.insert(resolved.source);
    }
    switch (resolved.kind) {
    case NameResolver::Resolved::Kind::Column: {
        const Source &source = resolved.scope->sources()[resolved.source];
        const QString &column = source.columns[resolved.column];
        const QString sql = columnSql(source, column);
        if (resolved.scope == context.scope) {
            context.references.insert(resolved.source);
            if (!context.insideAggregate)
                context.bareColumns.append(sql);
        }
        const auto index = std::size_t(resolved.column);
        return {sql, source.types[index],
                source.isTable && !source.coalescedColumns.contains(column),
                index < source.wide.size() && source.wide[index]};
    }
    case NameResolver::Resolved::Kind::Rowid: {
        const Source &source = resolved.scope->sources()[resolved.source];
        if (resolved.scope == context.scope)
            context.references.insert(resolved.source);
        return {QStringLiteral("CAST(") + quoteIdentifier(source.printedAlias) +
                    QLatin1String(".rowid AS TEXT)"),
                ColumnType::Text};
    }
    case NameResolver::Resolved::Kind::Rownum:
        if (context.rownumSql.isEmpty())
            unsupported(QStringLiteral("ROWNUM here"));
        context.usedRownum = true;
        return {context.rownumSql, ColumnType::Number};
    case NameResolver::Resolved::Kind::Sysdate: {
        PrintedExpr now{QStringLiteral("ora_sysdate()"), ColumnType::Date};
        now.timestamp =
            !expr.parts[0].quoted && expr.parts[0].name == QLatin1String("SYSTIMESTAMP");
        return now;
    }
    case NameResolver::Resolved::Kind::Variable:
        return {m_binds.marker(resolved.routine), resolved.type};
    case NameResolver::Resolved::Kind::Routine:
        context.namedRoutine = true;
        break;
    }
    return {resolved.routine + QLatin1String("()"), resolved.type};
}

// A scalar sub-query: one column, one row at most.
PrintedExpr ExpressionPrinter::printSubqueryValue(const Expr &expr, ExprContext &context)
{
    const QueryInfo info = m_subqueries.printSubquery(*expr.query, context.scope);
    OracleRules::checkSingleColumn(info.names.size());
    const bool wide = !info.wide.empty() && info.wide.front();
    if (info.singleRow)
        return {u'(' + info.sql + u')', info.types.front(), false, wide};
    // ORA-01427 when a second row comes.
    return {QStringLiteral("(SELECT ora_single_row(") + quoteIdentifier(info.names.front()) +
                QLatin1String(") FROM (") + info.sql + QLatin1String("))"),
            info.types.front(), false, wide};
}

PrintedExpr ExpressionPrinter::printPredicate(const Expr &expr, ExprContext &context)
{
    const QString negation = expr.negated ? QStringLiteral("NOT ") : QString();
    switch (expr.kind) {
    case Expr::Kind::Exists:
        return {u'(' + negation + QLatin1String("EXISTS (") +
                    m_subqueries.printSubquery(*expr.query, context.scope).sql +
                    QLatin1String("))"),
                ColumnType::Number};
    case Expr::Kind::IsNull:
        return {u'(' + print(*expr.args[0], context).sql +
                    QLatin1String(expr.negated ? " IS NOT NULL)" : " IS NULL)"),
                ColumnType::Number};
    case Expr::Kind::Between: {
        PrintedExpr value = print(*expr.args[0], context);
        PrintedExpr low = print(*expr.args[1], context);
        PrintedExpr high = print(*expr.args[2], context);
        compareAsOracle(value, low);
        compareAsOracle(value, high);
        if (comparedAsDecimals(value, low) || comparedAsDecimals(value, high))
            return {u'(' + negation + u'(' + comparisonSql(value, QStringLiteral(">="), low) +
                        QLatin1String(" AND ") + comparisonSql(value, QStringLiteral("<="), high) +
                        QLatin1String("))"),
                    ColumnType::Number};
        return {u'(' + value.sql + u' ' + negation + QLatin1String("BETWEEN ") + low.sql +
                    QLatin1String(" AND ") + high.sql + u')',
                ColumnType::Number};
    }
    case Expr::Kind::Like: {
        QStringList arguments;
        for (const auto &arg : expr.args)
            arguments.append(BuiltinFunctions::asText(print(*arg, context)));
        QString like =
            QLatin1String("ora_like(") + arguments.join(QLatin1String(", ")) + QLatin1String(")");
        // The pattern's fixed start bounds the text as well: SQLite then reads an index on the
        // text (a function-based one for UPPER and LOWER), as Oracle does for LIKE 'prefix%'.
        if (!expr.negated && expr.args.size() == 2 && boundedByPrefix(*expr.args[0]))
            like += QLatin1String(" AND ") + arguments[0] + QLatin1String(" >= ora_like_floor(") +
                    arguments[1] + QLatin1String(") AND ") + arguments[0] +
                    QLatin1String(" < ora_like_ceiling(") + arguments[1] + u')';
        return {u'(' + negation + like + u')', ColumnType::Number};
    }
    case Expr::Kind::Quantified:
        return printQuantified(expr, context);
    case Expr::Kind::In:
        return printIn(expr, context);
    default:
        unsupported(QStringLiteral("this expression"));
    }
}

// x [NOT] IN (list) or IN (SELECT ...), of one value or a row of them.
PrintedExpr ExpressionPrinter::printIn(const Expr &expr, ExprContext &context)
{
    const QString negation = expr.negated ? QStringLiteral("NOT ") : QString();
    ExprContext inner = context;
    if (inner.markerError == 0)
        inner.markerError = 1719;
    const bool rowValue = expr.args[0]->kind == Expr::Kind::List;
    if (rowValue && !expr.query) {
        PrintedExpr rows = printRowValueList(expr, inner);
        absorb(context, inner);
        return rows;
    }
    PrintedExpr value =
        rowValue ? printRowValue(*expr.args[0], inner) : print(*expr.args[0], inner);
    QString list;
    if (expr.query) {
        const QueryInfo info = m_subqueries.printSubquery(*expr.query, inner.scope);
        OracleRules::checkValueCount(info.names.size(),
                                     rowValue ? qsizetype(expr.args[0]->args.size()) : 1);
        list = info.sql;
    } else {
        OracleRules::checkListLength(expr.args.size() - 1);
        QStringList values;
        std::vector<PrintedExpr> items;
        for (std::size_t i = 1; i < expr.args.size(); ++i) {
            PrintedExpr item = print(*expr.args[i], inner);
            PrintedExpr compared = value;
            compareAsOracle(compared, item);
            values.append(item.sql);
            items.push_back(item);
            if (compared.sql != value.sql)
                value = compared;
        }
        if (QString wide = wideMembership(value, items, expr.negated); !wide.isEmpty()) {
            absorb(context, inner);
            return {std::move(wide), ColumnType::Number};
        }
        list = values.join(QLatin1String(", "));
    }
    absorb(context, inner);
    return {u'(' + value.sql + u' ' + negation + QLatin1String("IN (") + list + QLatin1String("))"),
            ColumnType::Number};
}

// (a, b) before IN (SELECT x, y ...), as SQLite's row values.
PrintedExpr ExpressionPrinter::printRowValue(const Expr &expr, ExprContext &context)
{
    QStringList values;
    for (const auto &arg : expr.args)
        values.append(print(*arg, context).sql);
    return {u'(' + values.join(QLatin1String(", ")) + u')', ColumnType::Unknown};
}

// (a, b) IN ((1, 2), (3, 4)) as one comparison per set, each value converted as Oracle compares
// it; NOT IN keeps Oracle's NULL logic, as NOT of the ORs of ANDs. A list takes any number of
// sets, each as wide as the row before IN.
PrintedExpr ExpressionPrinter::printRowValueList(const Expr &expr, ExprContext &context)
{
    const Expr &row = *expr.args[0];
    std::vector<PrintedExpr> values;
    for (const auto &arg : row.args)
        values.push_back(print(*arg, context));
    QStringList sets;
    for (std::size_t i = 1; i < expr.args.size(); ++i) {
        const Expr &set = *expr.args[i];
        OracleRules::checkRowSet(set.kind == Expr::Kind::List, set.args.size(), values.size());
        QStringList pairs;
        for (std::size_t c = 0; c < values.size(); ++c) {
            PrintedExpr value = values[c];
            PrintedExpr item = print(*set.args[c], context);
            compareAsOracle(value, item);
            pairs.append(value.sql + QLatin1String(" = ") + item.sql);
        }
        sets.append(u'(' + pairs.join(QLatin1String(" AND ")) + u')');
    }
    return {QLatin1String(expr.negated ? "(NOT (" : "((") + sets.join(QLatin1String(" OR ")) +
                QLatin1String("))"),
            ColumnType::Number};
}

// x op ANY holds when one value compares true; x op ALL when none compares other than true,
// which an empty set satisfies.
PrintedExpr ExpressionPrinter::printQuantified(const Expr &expr, ExprContext &context)
{
    ExprContext inner = context;
    if (inner.markerError == 0)
        inner.markerError = 1719;
    const PrintedExpr left = print(*expr.args[0], inner);
    const QString &op = expr.text;
    if (!expr.query) {
        QStringList terms;
        for (std::size_t i = 1; i < expr.args.size(); ++i) {
            PrintedExpr value = left;
            PrintedExpr item = print(*expr.args[i], inner);
            compareAsOracle(value, item);
            QString term = wideComparison(value, op, item);
            terms.append(term.isEmpty() ? value.sql + u' ' + op + u' ' + item.sql : term);
        }
        absorb(context, inner);
        return {u'(' + terms.join(QLatin1String(expr.all ? " AND " : " OR ")) + u')',
                ColumnType::Number};
    }
    const QueryInfo info = m_subqueries.printSubquery(*expr.query, inner.scope);
    absorb(context, inner);
    OracleRules::checkSingleColumn(info.names.size());
    const QString alias = quoteIdentifier(m_subqueries.derivedName(QStringLiteral("korva$q")));
    PrintedExpr value = left;
    PrintedExpr item{alias + u'.' + quoteIdentifier(info.names.front()), info.types.front(), false,
                     !info.wide.empty() && info.wide.front()};
    compareAsOracle(value, item);
    QString comparison = wideComparison(value, op, item);
    if (comparison.isEmpty())
        comparison = value.sql + u' ' + op + u' ' + item.sql;
    const QString rows = QStringLiteral("SELECT 1 FROM (") + info.sql + QLatin1String(") AS ") +
                         alias + QLatin1String(" WHERE ");
    if (!expr.all)
        return {QStringLiteral("(EXISTS (") + rows + comparison + QLatin1String("))"),
                ColumnType::Number};
    return {QStringLiteral("(NOT EXISTS (") + rows + QLatin1String("NOT (") + comparison +
                QLatin1String(") OR ") + item.sql + QLatin1String(" IS NULL OR ") + value.sql +
                QLatin1String(" IS NULL))"),
            ColumnType::Number};
}

PrintedExpr ExpressionPrinter::printBinary(const Expr &expr, ExprContext &context)
{
    const QString &op = expr.text;
    if (op == QLatin1String("||")) {
        std::vector<PrintedExpr> operands;
        collectConcatenation(expr, context, operands);
        return BuiltinFunctions::concatenation(operands);
    }
    if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*") ||
        op == QLatin1String("/"))
        return printArithmetic(expr, context);
    if (op == QLatin1String("AND") || op == QLatin1String("OR"))
        return printLogical(expr, context);
    PrintedExpr left = print(*expr.args[0], context);
    PrintedExpr right = print(*expr.args[1], context);
    compareAsOracle(left, right);
    // Two text literals are CHAR values: Oracle compares them blank-padded.
    if (expr.args[0]->kind == Expr::Kind::String && expr.args[1]->kind == Expr::Kind::String) {
        left.sql = QStringLiteral("rtrim(") + left.sql + QLatin1String(", ' ')");
        right.sql = QStringLiteral("rtrim(") + right.sql + QLatin1String(", ' ')");
    }
    return {comparisonSql(left, op, right), ColumnType::Number};
}

// A chain of ANDs or ORs is written flat, in groups when long: SQLite's parser stack does not
// grow along it.
PrintedExpr ExpressionPrinter::printLogical(const Expr &expr, ExprContext &context)
{
    const QLatin1String op(expr.text == QLatin1String("OR") ? "OR" : "AND");
    ExprContext *target = &context;
    ExprContext inner = context;
    if (op == QLatin1String("OR")) {
        if (inner.markerError == 0)
            inner.markerError = 1719;
        target = &inner;
    }
    std::vector<const Expr *> operands;
    chainOperands(&expr, op, operands);
    QStringList printed;
    for (const Expr *operand : operands)
        printed.append(print(*operand, *target).sql);
    if (target != &context)
        absorb(context, inner);
    return {sqlite_text::logicalChain(printed, op), ColumnType::Number};
}

// Oracle compares text with a date as a date in the session's format, and text with a number
// as a number (ORA-01722 for a text that is none).
void ExpressionPrinter::compareAsOracle(PrintedExpr &left, PrintedExpr &right)
{
    const auto textual = [](const PrintedExpr &side) {
        return side.type == ColumnType::Text || side.type == ColumnType::Unknown;
    };
    PrintedExpr *converted = nullptr;
    if (left.type == ColumnType::Date && textual(right))
        converted = &right;
    else if (right.type == ColumnType::Date && textual(left))
        converted = &left;
    if (converted) {
        *converted = BuiltinFunctions::asDate(*converted);
        return;
    }
    // A sum or difference may be a date that a bind brought.
    const auto certainNumber = [](const PrintedExpr &side) {
        return side.type == ColumnType::Number && !side.sql.startsWith(QLatin1String("ora_add(")) &&
               !side.sql.startsWith(QLatin1String("ora_sub("));
    };
    if ((left.type == ColumnType::Date && certainNumber(right)) ||
        (right.type == ColumnType::Date && certainNumber(left)))
        throw OracleError(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
    // A bind compared with a number is read as one too, as Oracle binds it to a NUMBER.
    const auto readAsNumber = [](const PrintedExpr &side) {
        return side.type == ColumnType::Text ||
               (side.type == ColumnType::Unknown && side.sql.startsWith(bindOpen));
    };
    if (left.type == ColumnType::Number && readAsNumber(right))
        converted = &right;
    else if (right.type == ColumnType::Number && readAsNumber(left))
        converted = &left;
    if (converted)
        *converted = {QStringLiteral("ora_to_number(") + converted->sql + u')', ColumnType::Number};
}

void ExpressionPrinter::collectConcatenation(const Expr &expr, ExprContext &context,
                                             std::vector<PrintedExpr> &operands)
{
    if (expr.kind == Expr::Kind::Binary && expr.text == QLatin1String("||")) {
        collectConcatenation(*expr.args[0], context, operands);
        collectConcatenation(*expr.args[1], context, operands);
        return;
    }
    operands.push_back(print(expr, context));
}

PrintedExpr ExpressionPrinter::printArithmetic(const Expr &expr, ExprContext &context)
{
    if (expr.text == QLatin1String("+") || expr.text == QLatin1String("*"))
        return printSumOrProduct(expr, context);
    const PrintedExpr left = print(*expr.args[0], context);
    const PrintedExpr right = print(*expr.args[1], context);
    if (expr.text == QLatin1String("/"))
        OracleRules::checkNumberOperands({left.type, right.type});
    if (expr.text == QLatin1String("/"))
        return {QStringLiteral("ora_div(") + left.sql + QLatin1String(", ") + right.sql + u')',
                ColumnType::Number};
    // Oracle's difference of a TIMESTAMP and another datetime is an INTERVAL.
    if ((left.timestamp || right.timestamp) && left.type == ColumnType::Date &&
        right.type == ColumnType::Date)
        unsupported(QStringLiteral("the INTERVAL a TIMESTAMP minus a datetime gives"));
    const bool date = left.type == ColumnType::Date && right.type != ColumnType::Date;
    return {QStringLiteral("ora_sub(") + left.sql + QLatin1String(", ") + right.sql + u')',
            date ? ColumnType::Date : ColumnType::Number};
}

// A chain of + or of * is one call of the runtime function: SQLite's parser stack would not
// hold as many nested calls as Oracle takes terms. A date in a sum moves by all the days added.
PrintedExpr ExpressionPrinter::printSumOrProduct(const Expr &expr, ExprContext &context)
{
    const bool sum = expr.text == QLatin1String("+");
    std::vector<const Expr *> operands;
    chainOperands(&expr, sum ? QLatin1String("+") : QLatin1String("*"), operands);
    QStringList printed;
    ColumnType type = ColumnType::Number;
    for (const Expr *operand : operands) {
        const PrintedExpr value = print(*operand, context);
        if (sum && value.type == ColumnType::Date)
            type = ColumnType::Date;
        if (!sum)
            OracleRules::checkNumberOperands({value.type});
        printed.append(value.sql);
    }
    return {sqlite_text::variadicCall(sum ? QStringLiteral("ora_add") : QStringLiteral("ora_mul"),
                                      printed),
            type};
}

PrintedExpr ExpressionPrinter::printCase(const Expr &expr, ExprContext &context)
{
    PrintedExpr operand = expr.operand ? print(*expr.operand, context) : PrintedExpr{};
    std::vector<PrintedExpr> conditions;
    QStringList results;
    ColumnType type = ColumnType::Unknown;
    for (std::size_t i = 0; i + 1 < expr.args.size(); i += 2) {
        conditions.push_back(print(*expr.args[i], context));
        // A simple CASE compares without converting: its values share the operand's type.
        OracleRules::checkSameType(operand.type, conditions.back().type, 932);
        const PrintedExpr result = print(*expr.args[i + 1], context);
        results.append(result.sql);
        OracleRules::checkSameType(type, result.type, 932);
        type = mergedType(type, result.type);
    }
    // Numbers that may be wider than a REAL match by their exact key.
    if (operand.type == ColumnType::Number &&
        (operand.mayBeWide() ||
         std::any_of(conditions.begin(), conditions.end(),
                     [](const PrintedExpr &condition) { return condition.mayBeWide(); }))) {
        operand.sql = BuiltinFunctions::sortKey(operand.sql);
        for (PrintedExpr &condition : conditions)
            condition.sql = BuiltinFunctions::sortKey(condition.sql);
    }
    QString sql = QStringLiteral("CASE");
    if (expr.operand)
        sql += u' ' + operand.sql;
    for (std::size_t i = 0; i < conditions.size(); ++i)
        sql += QLatin1String(" WHEN ") + conditions[i].sql + QLatin1String(" THEN ") + results[i];
    if (expr.elseExpr) {
        const PrintedExpr result = print(*expr.elseExpr, context);
        sql += QLatin1String(" ELSE ") + result.sql;
        OracleRules::checkSameType(type, result.type, 932);
        type = mergedType(type, result.type);
    }
    return {sql + QLatin1String(" END"), type};
}

PrintedExpr ExpressionPrinter::printCall(const Expr &expr, ExprContext &context)
{
    const int argumentCount = int(expr.args.size());
    const QString name =
        expr.parts.size() == 1 && !expr.parts[0].quoted ? expr.parts[0].name : QString();
    const BuiltinFunctions::Signature *signature =
        name.isEmpty() ? nullptr : BuiltinFunctions::find(name);
    if (!expr.argumentNames.isEmpty() && (signature || expr.withinGroup || expr.window))
        unsupported(QStringLiteral("naming the arguments of %1").arg(name));
    if (expr.withinGroup)
        return m_analytic.printListagg(expr, context);
    if (expr.window)
        return m_analytic.printAnalytic(expr, context);
    if (!signature) {
        const std::optional<NameResolver::Resolved> routine =
            m_resolver.resolveRoutine(expr.parts, argumentCount, true);
        if (!routine && OracleFunctionNames::isFunction(name))
            unsupported(QStringLiteral("the function ") + name);
        if (!routine)
            invalidIdentifier(expr.parts);
        QStringList arguments;
        for (const auto &arg : expr.args)
            arguments.append(print(*arg, context).sql);
        if (!expr.argumentNames.isEmpty())
            arguments = inParameterOrder(expr, routine->parameters, arguments);
        return {routine->routine + u'(' + arguments.join(QLatin1String(", ")) + u')',
                routine->type};
    }
    OracleRules::checkArguments(argumentCount, signature->minArguments, signature->maxArguments);
    OracleRules::checkStarArgument(argumentCount == 1 && expr.args[0]->kind == Expr::Kind::Star,
                                   name == QLatin1String("COUNT"));
    if (signature->aggregate)
        OracleRules::checkGroupFunction(context.aggregatesAllowed, context.insideAggregate,
                                        context.grouped);
    ExprContext inner = context;
    inner.insideAggregate = context.insideAggregate || signature->aggregate;
    inner.windowsAllowed = context.windowsAllowed && !signature->aggregate;
    if (signature->aggregate)
        inner.rownumSql.clear();
    std::vector<PrintedExpr> arguments;
    for (const auto &arg : expr.args)
        arguments.push_back(print(*arg, inner));
    absorb(context, inner);
    context.sawAggregate = context.sawAggregate || signature->aggregate;
    PrintedExpr printed = BuiltinFunctions::print(name, arguments, expr.distinct);
    // NVL, COALESCE and the like hand a wide argument on as it is.
    printed.computedColumn =
        !signature->aggregate && std::any_of(arguments.begin(), arguments.end(),
                                             [](const PrintedExpr &a) { return a.mayBeWide(); });
    return printed;
}

// A stored function's arguments, named ones in the places of their parameters; SQL reports a
// wrong call as Oracle's PL/SQL does, under ORA-06553.
QStringList ExpressionPrinter::inParameterOrder(const Expr &call, const QStringList &parameters,
                                                const QStringList &printed)
{
    std::vector<qsizetype> positions;
    switch (NamedArguments::order(call.argumentNames, parameters, positions)) {
    case NamedArguments::Fault::PositionalAfterNamed:
        throw OracleError(6553, QStringLiteral("PLS-312: a positional parameter association may "
                                               "not follow a named association"));
    case NamedArguments::Fault::WrongArguments:
        throw OracleError(6553, QStringLiteral("PLS-306: wrong number or types of arguments in "
                                               "call to '%1'")
                                    .arg(call.parts.back().name));
    case NamedArguments::Fault::None:
        break;
    }
    QStringList ordered;
    for (const qsizetype position : positions)
        ordered.append(printed[position]);
    return ordered;
}

void ExpressionPrinter::absorb(ExprContext &into, const ExprContext &from)
{
    into.references.insert(from.references.begin(), from.references.end());
    into.marked.insert(from.marked.begin(), from.marked.end());
    into.sawAggregate = into.sawAggregate || from.sawAggregate;
    into.usedRownum = into.usedRownum || from.usedRownum;
    for (const QString &column : from.bareColumns) {
        if (!into.bareColumns.contains(column))
            into.bareColumns.append(column);
    }
}

QString ExpressionPrinter::columnSql(const Source &source, const QString &column)
{
    if (const auto coalesced = source.coalescedColumns.constFind(column);
        coalesced != source.coalescedColumns.constEnd())
        return *coalesced;
    return quoteIdentifier(source.printedAlias) + u'.' + quoteIdentifier(column);
}

QString ExpressionPrinter::orderSuffix(const OrderItem &item)
{
    bool nullsFirst = item.descending;
    if (item.nulls != OrderItem::Nulls::Default)
        nullsFirst = item.nulls == OrderItem::Nulls::First;
    return QLatin1String(item.descending ? " DESC" : " ASC") +
           QLatin1String(nullsFirst ? " NULLS FIRST" : " NULLS LAST");
}

QString ExpressionPrinter::sortedBy(const PrintedExpr &key)
{
    return key.mayBeWide() ? BuiltinFunctions::sortKey(key.sql) : key.sql;
}

// SQLite would read a literal wider than a double as an approximation; the runtime functions
// read its text exactly.
QString ExpressionPrinter::numberLiteral(const QString &text)
{
    const std::optional<OracleNumber> number = OracleNumber::fromText(text);
    if (number && !number->toInt64() && number->significantDigits() > 15)
        return quoteLiteral(number->toText());
    if (text.startsWith(u'.'))
        return u'0' + text;
    if (text.endsWith(u'.'))
        return text + u'0';
    return text;
}

ColumnType ExpressionPrinter::mergedType(ColumnType first, ColumnType second)
{
    return first == ColumnType::Unknown ? second : first;
}

void ExpressionPrinter::splitConjuncts(const Expr *expr, std::vector<const Expr *> &conjuncts)
{
    chainOperands(expr, QLatin1String("AND"), conjuncts);
}

} // namespace hostdb::sql
