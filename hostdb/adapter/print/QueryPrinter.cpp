#include "hostdb/adapter/print/QueryPrinter.h"

#include "hostdb/adapter/print/BuiltinFunctions.h"
#include "hostdb/adapter/print/OuterJoinPlanner.h"
#include "hostdb/adapter/print/RownumRewriter.h"
#include "hostdb/adapter/resolve/OracleRules.h"
#include "hostdb/adapter/sqlite/SqliteText.h"
#include "platform/sqltext/OracleError.h"

#include <algorithm>

namespace hostdb::sql {

using sqlite_text::bindClose;
using sqlite_text::bindOpen;
using sqlite_text::quoteIdentifier;

namespace {

// Comments are kept for the readers of the text; characters SQLite or the markers would trip on
// become blanks, and so do colons, which Qt's driver would take for placeholders.
QString sanitizedComment(QString comment)
{
    for (QChar &c : comment) {
        if (c == QChar(0) || c == bindOpen || c == bindClose || c == u':')
            c = u' ';
    }
    return comment;
}

// The tree keeps Oracle's names of the set operators.
QString sqliteSetOperator(const QString &oracle)
{
    return oracle == QLatin1String("MINUS") ? QStringLiteral("EXCEPT") : oracle;
}

// What joins a source to the sources before it.
QLatin1String joinKeyword(TableRef::Join join)
{
    switch (join) {
    case TableRef::Join::Inner:
        return QLatin1String(" JOIN ");
    case TableRef::Join::Left:
        return QLatin1String(" LEFT JOIN ");
    case TableRef::Join::Right:
        return QLatin1String(" RIGHT JOIN ");
    case TableRef::Join::Full:
        return QLatin1String(" FULL JOIN ");
    case TableRef::Join::Cross:
        return QLatin1String(" CROSS JOIN ");
    case TableRef::Join::Comma:
        break;
    }
    return QLatin1String(", ");
}

} // namespace

QueryPrinter::QueryPrinter(const NameResolver &resolver, const QString &text, BindMarkers &binds,
                           SequencePrinter &sequences)
    : m_resolver(resolver), m_text(text), m_sequences(sequences),
      m_expressions(resolver, binds, sequences, *this)
{
}

QueryInfo QueryPrinter::printSubquery(const Query &query, const QueryScope *scope)
{
    return printQuery(query, scope, false);
}

QString QueryPrinter::derivedName(const QString &prefix)
{
    return prefix + QString::number(++m_derivedCount);
}

// The WITH of a query is seen by its own blocks and the sub-queries in them.
QueryInfo QueryPrinter::printQuery(const Query &query, const QueryScope *parent, bool wantOrdinal)
{
    const std::size_t outerTables = m_commonTables.size();
    const QString with = commonTables(query, parent);
    QueryInfo info = query.blocks.size() > 1 ? printCompound(query, parent, wantOrdinal)
                                             : printSingle(query, parent, wantOrdinal);
    m_commonTables.resize(outerTables);
    info.sql.prepend(with);
    return info;
}

QString QueryPrinter::commonTables(const Query &query, const QueryScope *parent)
{
    QStringList tables;
    for (const CommonTable &table : query.with) {
        CommonTableInfo named{table.name, derivedName(QStringLiteral("korva$w")),
                              printQuery(*table.query, parent, false)};
        if (!table.columns.empty()) {
            if (table.columns.size() != std::size_t(named.info.names.size()))
                throw OracleError(1730, QStringLiteral("invalid number of column names "
                                                       "specified"));
            named.info.names.clear();
            for (const Identifier &column : table.columns)
                named.info.names.append(column.name);
        }
        QStringList columns;
        for (const QString &name : named.info.names) {
            if (named.info.names.count(name) > 1)
                throw OracleError(957, QStringLiteral("duplicate column name"));
            columns.append(quoteIdentifier(name));
        }
        tables.append(quoteIdentifier(named.alias) + u'(' + columns.join(QLatin1String(", ")) +
                      QLatin1String(") AS (") + named.info.sql + u')');
        m_commonTables.push_back(std::move(named));
    }
    if (tables.isEmpty())
        return {};
    return QStringLiteral("WITH ") + tables.join(QLatin1String(", ")) + u' ';
}

const QueryPrinter::CommonTableInfo *QueryPrinter::commonTable(const TableRef &ref) const
{
    if (ref.derived || !ref.schema.name.isEmpty())
        return nullptr;
    const auto found = std::find_if(
        m_commonTables.rbegin(), m_commonTables.rend(),
        [&](const CommonTableInfo &table) { return table.name.name == ref.table.name; });
    return found == m_commonTables.rend() ? nullptr : &*found;
}

QueryInfo QueryPrinter::printSingle(const Query &query, const QueryScope *parent, bool wantOrdinal)
{
    const SelectBlock &block = *query.blocks.front();
    m_sequences.enterSingleBlock(query);
    QueryInfo info = printBlock(block, parent, query.orderBy, wantOrdinal && !block.distinct);
    info.sql += rowLimits(query);
    if (wantOrdinal && !query.orderBy.empty() && !info.hasOrdinal)
        addOrdinal(info);
    return info;
}

// ROWNUM over an ordered query counts the rows in the order the query gives them.
void QueryPrinter::addOrdinal(QueryInfo &info)
{
    info.sql = RownumRewriter::withOrdinal(
        {info.sql, info.names, info.orderPositions, info.orderDirections});
    info.hasOrdinal = true;
}

// OFFSET and FETCH FIRST as SQLite's LIMIT; a negative count keeps no rows, as in Oracle.
QString QueryPrinter::rowLimits(const Query &query)
{
    if (!query.offset && !query.fetch)
        return {};
    const auto count = [this](const Expr &expr) -> QString {
        ExprContext context;
        context.aggregatesAllowed = false;
        return QStringLiteral("ora_rownum_limit(") + m_expressions.print(expr, context).sql +
               QLatin1String(", 0)");
    };
    QString sql =
        QStringLiteral(" LIMIT ") + (query.fetch ? count(*query.fetch) : QStringLiteral("-1"));
    if (query.offset)
        sql += QLatin1String(" OFFSET ") + count(*query.offset);
    return sql;
}

QueryInfo QueryPrinter::printCompound(const Query &query, const QueryScope *parent,
                                      bool wantOrdinal)
{
    QueryInfo info;
    const std::vector<OrderItem> noOrder;
    for (std::size_t i = 0; i < query.blocks.size(); ++i) {
        QueryInfo branch = printBlock(*query.blocks[i], parent, noOrder, false);
        if (i == 0) {
            info = branch;
            continue;
        }
        OracleRules::checkCompoundWidth(info.names.size(), branch.names.size());
        for (std::size_t c = 0; c < info.types.size(); ++c) {
            OracleRules::checkSameType(info.types[c], branch.types[c], 1790);
            info.types[c] = ExpressionPrinter::mergedType(info.types[c], branch.types[c]);
            info.wide[c] = info.wide[c] || branch.wide[c];
        }
        info.sql += u' ' + sqliteSetOperator(query.setOperators[int(i - 1)]) + u' ' + branch.sql;
    }
    info.singleRow = false;
    QStringList keys;
    QStringList exactKeys;
    bool wideKey = false;
    for (const OrderItem &item : query.orderBy) {
        int position = 0;
        const Expr &expr = *item.expr;
        if (expr.kind == Expr::Kind::Number) {
            position = expr.text.toInt();
        } else if (expr.kind == Expr::Kind::Name) {
            position = int(info.names.indexOf(expr.parts.back().name)) + 1;
        }
        OracleRules::checkOrderPosition(position, int(info.names.size()));
        info.orderPositions.push_back(position);
        info.orderDirections.append(ExpressionPrinter::orderSuffix(item));
        keys.append(QString::number(position) + ExpressionPrinter::orderSuffix(item));
        const bool wide = info.wide[std::size_t(position - 1)];
        wideKey = wideKey || wide;
        exactKeys.append((wide
                              ? BuiltinFunctions::sortKey(quoteIdentifier(info.names[position - 1]))
                              : QString::number(position)) +
                         ExpressionPrinter::orderSuffix(item));
    }
    // A compound sorts by its columns only: numbers wider than a REAL sort by their key outside,
    // where a column is found by its name.
    if (wideKey && QStringList(info.names).removeDuplicates() != 0)
        unsupported(QStringLiteral("ordering a compound query with two columns of one name by a "
                                   "NUMBER wider than 15 digits"));
    if (wideKey)
        info.sql = QStringLiteral("SELECT * FROM (") + info.sql + QLatin1String(") ORDER BY ") +
                   exactKeys.join(QLatin1String(", "));
    else if (!keys.isEmpty())
        info.sql += QLatin1String(" ORDER BY ") + keys.join(QLatin1String(", "));
    info.sql += rowLimits(query);
    if (wantOrdinal && !keys.isEmpty())
        addOrdinal(info);
    return info;
}

QueryInfo QueryPrinter::printBlock(const SelectBlock &block, const QueryScope *parent,
                                   const std::vector<OrderItem> &orderBy, bool wantOrdinal)
{
    QueryScope scope(parent);
    const bool usesRownum = RownumRewriter::blockUsesRownum(block, orderBy);
    for (const TableRef &ref : block.from)
        addSource(scope, ref, usesRownum && block.from.size() == 1);

    ExprContext base;
    base.scope = &scope;
    base.grouped = !block.groupBy.empty();
    BlockParts parts;
    std::vector<const Expr *> conjuncts;
    ExpressionPrinter::splitConjuncts(block.where.get(), conjuncts);
    std::vector<const Expr *> filters;
    parts.limit = separateRownumLimits(conjuncts, base, filters);
    parts.from = fromAndWhere(block, scope, filters, base, parts.where);

    base.rownumSql = rownumFor(scope);
    std::vector<SelectOutput> outputs;
    selectList(block, scope, base, outputs);
    OracleRules::checkRownumNotGrouped(base.usedRownum,
                                       !block.groupBy.empty() || base.sawAggregate || block.having);

    QueryInfo info;
    for (const SelectOutput &output : outputs) {
        parts.items.append(output.sql + QLatin1String(" AS ") + quoteIdentifier(output.name));
        info.names.append(output.name);
        info.types.push_back(output.type);
        info.wide.push_back(output.wide);
    }
    groupingClauses(block, base, parts);
    checkGrouping(block, outputs, base, parts);
    info.singleRow = (parts.groups.isEmpty() && base.sawAggregate) || parts.limit == u'1' ||
                     (block.from.size() == 1 && !scope.sources().front().isTable &&
                      !block.from.front().derived && !block.where);
    orderClause(orderBy, base, outputs, wantOrdinal, info, parts);
    if (!parts.limit.isEmpty())
        limitClause(block, scope, base, info, parts);
    info.sql = blockSql(block, parts);
    return info;
}

QString QueryPrinter::separateRownumLimits(const std::vector<const Expr *> &conjuncts,
                                           ExprContext &base, std::vector<const Expr *> &filters)
{
    QString limit;
    for (const Expr *conjunct : conjuncts) {
        const std::optional<RownumRewriter::Limit> rows = RownumRewriter::limitOf(*conjunct);
        if (!rows) {
            filters.push_back(conjunct);
            continue;
        }
        ExprContext inner = base;
        inner.rownumSql.clear();
        inner.aggregatesAllowed = false;
        const QString bound = m_expressions.print(*rows->bound, inner).sql;
        limit = RownumRewriter::bothLimits(limit, RownumRewriter::limitSql(*rows, bound));
    }
    return limit;
}

QString QueryPrinter::fromAndWhere(const SelectBlock &block, QueryScope &scope,
                                   const std::vector<const Expr *> &filters, ExprContext &base,
                                   QStringList &where)
{
    const bool ansi = std::any_of(block.from.begin(), block.from.end(), [](const TableRef &ref) {
        return ref.join != TableRef::Join::Comma;
    });
    if (!ansi)
        return plannedFrom(scope, filters, base, where);
    const QStringList usingConditions = joinUsingColumns(block, scope);
    for (const Expr *filter : filters) {
        ExprContext context = base;
        context.markerError = 25156;
        context.aggregatesAllowed = false;
        where.append(m_expressions.print(*filter, context).sql);
    }
    return ansiFrom(block, scope, base, usingConditions);
}

void QueryPrinter::groupingClauses(const SelectBlock &block, const ExprContext &base,
                                   BlockParts &parts)
{
    ExprContext plain = base;
    plain.rownumSql.clear();
    for (const auto &group : block.groupBy) {
        ExprContext grouping = plain;
        grouping.aggregatesAllowed = false;
        parts.groups.append(m_expressions.print(*group, grouping).sql);
    }
    if (block.having) {
        ExprContext having = plain;
        having.windowsAllowed = false;
        parts.having = m_expressions.print(*block.having, having).sql;
    }
}

// In a grouped block every value outside group functions must be one of the GROUP BY
// expressions or be made of them.
void QueryPrinter::checkGrouping(const SelectBlock &block, const std::vector<SelectOutput> &outputs,
                                 const ExprContext &base, const BlockParts &parts)
{
    if (parts.groups.isEmpty() && !base.sawAggregate)
        return;
    for (const SelectOutput &output : outputs)
        OracleRules::checkGroupedValue(output.sql, output.bareColumns, parts.groups,
                                       !block.groupBy.empty());
}

// Keys that are select-list columns are written as positions: an alias of a constant such as 2
// would otherwise read as a position itself. A window has no positions, so it gets expressions.
void QueryPrinter::orderClause(const std::vector<OrderItem> &orderBy, const ExprContext &base,
                               const std::vector<SelectOutput> &outputs, bool wantOrdinal,
                               QueryInfo &info, BlockParts &parts)
{
    QStringList windowKeys;
    ExprContext ordering = base;
    ordering.outputs = &outputs;
    for (const OrderItem &item : orderBy) {
        int position = 0;
        const PrintedExpr printed = orderKey(item, ordering, outputs, position);
        const bool wide = printed.mayBeWide();
        const QString key = ExpressionPrinter::sortedBy(printed);
        windowKeys.append(key + ExpressionPrinter::orderSuffix(item));
        parts.keys.append((position > 0 && !wide ? QString::number(position) : key) +
                          ExpressionPrinter::orderSuffix(item));
        info.orderPositions.push_back(position);
        info.orderDirections.append(ExpressionPrinter::orderSuffix(item));
    }
    // A window cannot order by another window: an ordinal over ROWNUM is added around the query.
    if (wantOrdinal && !windowKeys.isEmpty() && !ordering.usedRownum) {
        parts.items.append(QStringLiteral("ROW_NUMBER() OVER (ORDER BY ") +
                           windowKeys.join(QLatin1String(", ")) + QLatin1String(") AS ") +
                           quoteIdentifier(RownumRewriter::ordinalColumn));
        info.hasOrdinal = true;
    }
}

// ROWNUM picks its rows before the block's ORDER BY sorts them: the sort goes around the LIMIT.
void QueryPrinter::limitClause(const SelectBlock &block, const QueryScope &scope,
                               const ExprContext &base, const QueryInfo &info, BlockParts &parts)
{
    const bool grouped =
        !parts.groups.isEmpty() || block.distinct || base.sawAggregate || !parts.having.isEmpty();
    const bool singleSource = scope.sources().size() == 1 && block.from.size() == 1;
    RownumRewriter::checkLimitedBlock(grouped, singleSource);
    if (grouped) {
        const Source &source = scope.sources().front();
        parts.from = RownumRewriter::limitedSource(
            source.fromSql, quoteIdentifier(source.printedAlias), parts.where, parts.limit);
        parts.where.clear();
        parts.limit.clear();
        return;
    }
    parts.sortAfterLimit =
        RownumRewriter::sortAfterLimit(info.orderPositions, info.orderDirections);
    parts.keys.clear();
    if (scope.sources().size() == 1 && scope.sources().front().hasOrdinal)
        parts.keys.append(
            ExpressionPrinter::columnSql(scope.sources().front(), RownumRewriter::ordinalColumn));
}

QString QueryPrinter::blockSql(const SelectBlock &block, const BlockParts &parts)
{
    QString sql = QStringLiteral("SELECT ");
    if (block.distinct)
        sql += QLatin1String("DISTINCT ");
    for (const QString &comment : block.comments)
        sql +=
            sanitizedComment(comment) + (comment.endsWith(u'\n') ? QString() : QStringLiteral(" "));
    sql += parts.items.join(QLatin1String(", ")) + QLatin1String(" FROM ") + parts.from;
    if (!parts.where.isEmpty())
        sql += QLatin1String(" WHERE ") + sqlite_text::conjunction(parts.where);
    if (!parts.groups.isEmpty())
        sql += QLatin1String(" GROUP BY ") + parts.groups.join(QLatin1String(", "));
    if (!parts.having.isEmpty())
        sql += QLatin1String(" HAVING ") + parts.having;
    if (!parts.keys.isEmpty())
        sql += QLatin1String(" ORDER BY ") + parts.keys.join(QLatin1String(", "));
    if (!parts.limit.isEmpty())
        sql = RownumRewriter::limitedRows(sql + QLatin1String(" LIMIT ") + parts.limit,
                                          parts.sortAfterLimit);
    return sql;
}

QString QueryPrinter::rownumFor(const QueryScope &scope)
{
    const auto &sources = scope.sources();
    if (sources.size() == 1 && sources.front().hasOrdinal)
        return RownumRewriter::rownumValue(
            ExpressionPrinter::columnSql(sources.front(), RownumRewriter::ordinalColumn));
    return RownumRewriter::rownumValue(QString());
}

void QueryPrinter::addSource(QueryScope &scope, const TableRef &ref, bool wantOrdinal)
{
    Source source;
    if (const CommonTableInfo *table = commonTable(ref)) {
        source.name = ref.table;
        source.columns = table->info.names;
        source.types = table->info.types;
        source.wide = table->info.wide;
        source.printedAlias = uniqueAlias(scope, ref.hasAlias ? ref.alias.name : ref.table.name);
        source.fromSql = quoteIdentifier(table->alias) + QLatin1String(" AS ") +
                         quoteIdentifier(source.printedAlias);
    } else if (ref.derived) {
        const QueryInfo info = printQuery(*ref.derived, scope.parent(), wantOrdinal);
        source.columns = info.names;
        source.types = info.types;
        source.wide = info.wide;
        source.hasOrdinal = info.hasOrdinal;
        source.printedAlias = uniqueAlias(
            scope, ref.hasAlias ? ref.alias.name : derivedName(QStringLiteral("korva$d")));
        source.fromSql =
            u'(' + info.sql + QLatin1String(") AS ") + quoteIdentifier(source.printedAlias);
    } else {
        source = m_resolver.tableSource(ref);
        source.printedAlias = uniqueAlias(scope, ref.hasAlias ? ref.alias.name : source.name.name);
        source.fromSql =
            (source.isTable
                 ? quoteIdentifier(sqliteTableName(source.schema.name, source.table.name))
                 : QStringLiteral("(SELECT 'X' AS \"DUMMY\")")) +
            QLatin1String(" AS ") + quoteIdentifier(source.printedAlias);
    }
    if (ref.hasAlias) {
        source.name = ref.alias;
        source.hasAlias = true;
    }
    scope.sources().push_back(std::move(source));
}

QString QueryPrinter::uniqueAlias(const QueryScope &scope, const QString &base)
{
    QString alias = base;
    for (int n = 2; scope.aliasInUse(alias); ++n)
        alias = base + u'#' + QString::number(n);
    return alias;
}

QString QueryPrinter::plannedFrom(QueryScope &scope, const std::vector<const Expr *> &conjuncts,
                                  ExprContext &base, QStringList &where)
{
    OuterJoinPlanner planner(int(scope.sources().size()));
    for (const Expr *conjunct : conjuncts) {
        ExprContext context = base;
        context.markerError = 0;
        context.aggregatesAllowed = false;
        const QString sql = m_expressions.print(*conjunct, context).sql;
        OracleRules::checkOuterJoinedTables(context.marked.size());
        if (context.marked.empty())
            where.append(sql);
        else
            planner.addJoinCondition(*context.marked.begin(), context.references, sql);
    }
    QString from;
    for (const OuterJoinPlanner::Step &step : planner.plan()) {
        const Source &source = scope.sources()[step.source];
        if (from.isEmpty())
            from = source.fromSql;
        else if (step.leftJoin)
            from += QLatin1String(" LEFT JOIN ") + source.fromSql + QLatin1String(" ON ") +
                    sqlite_text::conjunction(step.on);
        else
            from += QLatin1String(", ") + source.fromSql;
    }
    where.append(planner.conditionsForWhere());
    return from;
}

QString QueryPrinter::ansiFrom(const SelectBlock &block, QueryScope &scope, ExprContext &base,
                               const QStringList &usingConditions)
{
    QString from;
    for (std::size_t i = 0; i < block.from.size(); ++i) {
        const TableRef &ref = block.from[i];
        const QString &sourceSql = scope.sources()[i].fromSql;
        if (ref.join == TableRef::Join::Comma) {
            from += (i == 0 ? QString() : QStringLiteral(", ")) + sourceSql;
            continue;
        }
        from += joinKeyword(ref.join) + sourceSql;
        if (ref.join == TableRef::Join::Cross)
            continue;
        ExprContext context = base;
        context.markerError = 25156;
        context.aggregatesAllowed = false;
        from += QLatin1String(" ON ") + (ref.on ? m_expressions.print(*ref.on, context).sql
                                                : usingConditions[qsizetype(i)]);
    }
    return from;
}

// Each USING column pairs the joined source with the one earlier source that has it; the side
// that keeps its rows in an outer join is the one an unqualified name or * stands for.
QStringList QueryPrinter::joinUsingColumns(const SelectBlock &block, QueryScope &scope)
{
    QStringList joinConditions;
    auto &sources = scope.sources();
    for (std::size_t i = 0; i < block.from.size(); ++i) {
        const TableRef &ref = block.from[i];
        QStringList conditions;
        for (const Identifier &column : ref.usingColumns) {
            Source &right = sources[i];
            if (columnIndex(right, column) < 0)
                invalidIdentifier({column});
            Source &left = sources[usingPartner(scope, i, column)];
            for (Source *side : {&left, &right}) {
                if (!side->usingColumns.contains(column.name))
                    side->usingColumns.append(column.name);
            }
            (ref.join == TableRef::Join::Right ? left : right).mergedColumns.append(column.name);
            conditions.append(ExpressionPrinter::columnSql(left, column.name) +
                              QLatin1String(" = ") +
                              ExpressionPrinter::columnSql(right, column.name));
            if (ref.join == TableRef::Join::Full)
                left.coalescedColumns.insert(
                    column.name, QStringLiteral("coalesce(") +
                                     ExpressionPrinter::columnSql(left, column.name) +
                                     QLatin1String(", ") +
                                     ExpressionPrinter::columnSql(right, column.name) + u')');
        }
        joinConditions.append(conditions.join(QLatin1String(" AND ")));
    }
    return joinConditions;
}

std::size_t QueryPrinter::usingPartner(const QueryScope &scope, std::size_t joined,
                                       const Identifier &column)
{
    std::optional<std::size_t> partner;
    for (std::size_t j = 0; j < joined; ++j) {
        const Source &source = scope.sources()[j];
        if (columnIndex(source, column) < 0 || source.mergedColumns.contains(column.name))
            continue;
        if (partner)
            throw OracleError(918, QStringLiteral("column ambiguously defined"));
        partner = j;
    }
    if (!partner)
        invalidIdentifier({column});
    return *partner;
}

void QueryPrinter::selectList(const SelectBlock &block, const QueryScope &scope, ExprContext &base,
                              std::vector<SelectOutput> &outputs)
{
    for (const SelectItem &item : block.items) {
        if (item.star) {
            expandStar(item, scope, outputs);
            continue;
        }
        ExprContext context = base;
        if (m_sequences.numbersRowsOf(block))
            context.sequenceRowKey = QStringLiteral("row_number() OVER ()");
        const PrintedExpr printed = m_expressions.print(*item.expr, context);
        base.sawAggregate = base.sawAggregate || context.sawAggregate;
        base.usedRownum = base.usedRownum || context.usedRownum;
        QString name = item.alias.name;
        if (!item.hasAlias)
            name = item.expr->kind == Expr::Kind::Name && !context.namedRoutine
                       ? item.expr->parts.back().name
                       : expressionName(*item.expr);
        outputs.push_back(
            {name, printed.sql, printed.type, context.bareColumns, printed.mayBeWide()});
    }
}

void QueryPrinter::expandStar(const SelectItem &item, const QueryScope &scope,
                              std::vector<SelectOutput> &outputs) const
{
    for (const NameResolver::StarColumn &star : m_resolver.starColumns(item, scope)) {
        const Source &source = scope.sources()[star.source];
        const QString &column = source.columns[star.column];
        const QString sql = ExpressionPrinter::columnSql(source, column);
        const auto index = std::size_t(star.column);
        outputs.push_back({column,
                           sql,
                           source.types[index],
                           {sql},
                           index < source.wide.size() && source.wide[index]});
    }
}

// A select-list item an ORDER BY names, as a key that sorts as the item's value.
PrintedExpr QueryPrinter::outputKey(const SelectOutput &output)
{
    return {output.sql, output.type, false, output.wide};
}

PrintedExpr QueryPrinter::orderKey(const OrderItem &item, ExprContext &context,
                                   const std::vector<SelectOutput> &outputs, int &position)
{
    const Expr &expr = *item.expr;
    if (expr.kind == Expr::Kind::Number) {
        position = expr.text.toInt();
        OracleRules::checkOrderPosition(position, int(outputs.size()), !expr.text.contains(u'.'));
        return outputKey(outputs[position - 1]);
    }
    if (expr.kind == Expr::Kind::Name && expr.parts.size() == 1) {
        int found = -1;
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            if (outputs[i].name != expr.parts[0].name)
                continue;
            if (found >= 0 && outputs[found].sql != outputs[i].sql)
                OracleRules::ambiguousSelectName();
            found = int(i);
        }
        if (found >= 0) {
            position = found + 1;
            return outputKey(outputs[found]);
        }
    }
    const Expr *inner = &expr;
    while (inner->kind == Expr::Kind::Unary && inner->text != QLatin1String("NOT"))
        inner = inner->args[0].get();
    // A signed number orders nothing in Oracle; SQLite would take it for a position.
    if (inner->kind == Expr::Kind::Number)
        return {QStringLiteral("NULL"), ColumnType::Unknown};
    PrintedExpr key = m_expressions.print(expr, context);
    for (std::size_t i = 0; i < outputs.size() && position == 0; ++i) {
        if (outputs[i].sql == key.sql)
            position = int(i) + 1;
    }
    return key;
}

// Oracle names an unaliased expression after its text, upper-cased and without blanks.
QString QueryPrinter::expressionName(const Expr &expr) const
{
    const QString text = m_text.mid(expr.begin, expr.end - expr.begin);
    QString name;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            name.append(c);
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            name.append(c);
        } else if (!c.isSpace()) {
            name.append(c.toUpper());
        }
    }
    return name;
}

} // namespace hostdb::sql
