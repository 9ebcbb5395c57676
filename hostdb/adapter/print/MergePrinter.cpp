#include "hostdb/adapter/print/MergePrinter.h"

#include "hostdb/adapter/print/SequencePrinter.h"
#include "hostdb/adapter/sqlite/SqliteText.h"
#include "platform/sqltext/OracleError.h"

namespace hostdb::sql {

using sqlite_text::quoteIdentifier;

namespace {

// The source joined with the target, read once before either clause changes the target: a row
// for each pair the ON condition matches and for each source row it matches with none, with the
// target row's rowid (NULL for none) and whether the clause's WHERE takes it.
const QString mergeRows = QStringLiteral("temp.\"korva$merge\"");
const QString mergeTarget = QStringLiteral("\"korva$target\"");
const QString mergeUpdates = QStringLiteral("\"korva$update\"");
const QString mergeInserts = QStringLiteral("\"korva$insert\"");

// The columns of the merge's target that its ON condition reads.
void targetColumnsRead(const Expr &expr, const NameResolver &resolver, const QueryScope &scope,
                       QStringList &columns)
{
    if (expr.kind == Expr::Kind::Name && !SequencePrinter::isSequenceValue(expr.parts)) {
        const NameResolver::Resolved resolved = resolver.resolve(expr.parts, &scope);
        if (resolved.kind == NameResolver::Resolved::Kind::Column && resolved.scope == &scope &&
            resolved.source == 1)
            columns.append(scope.sources()[1].columns[resolved.column]);
    }
    for (const auto &arg : expr.args)
        targetColumnsRead(*arg, resolver, scope, columns);
    for (const Expr *inner : {expr.operand.get(), expr.elseExpr.get()})
        if (inner)
            targetColumnsRead(*inner, resolver, scope, columns);
}

} // namespace

MergePrinter::MergePrinter(const NameResolver &resolver, BindMarkers &binds, QueryPrinter &queries,
                           DmlPrinter &dml)
    : m_resolver(resolver), m_binds(binds), m_queries(queries), m_dml(dml)
{
}

// Oracle evaluates the source and its matches first: they are kept in a temporary table that
// the UPDATE, the DELETE and the INSERT then read, so that none of them sees another's rows.
void MergePrinter::appendMerge(const Statement &statement, std::vector<SqliteStep> &steps)
{
    const MergeClauses &merge = statement.merge;
    QueryScope joined(nullptr);
    m_queries.addSource(joined, merge.source, false);
    m_queries.addSource(joined, statement.target, false);
    checkOnColumnsKept(statement, joined);
    const Source &target = joined.sources()[1];
    // A write before any read takes the file's write lock: another session's change between
    // the reading of the source and the UPDATE would otherwise make the UPDATE fail as busy.
    steps.push_back(m_binds.step(QStringLiteral("DELETE FROM ") + DmlPrinter::tableSql(target) +
                                 QLatin1String(" WHERE 0")));
    steps.push_back(m_binds.step(QStringLiteral("DROP TABLE IF EXISTS ") + mergeRows));
    steps.push_back(mergeSourceStep(statement, joined));
    Source kept = joined.sources()[0];
    kept.fromSql = mergeRows + QLatin1String(" AS ") + quoteIdentifier(kept.printedAlias);
    QStringList merged;
    if (merge.matched) {
        // ORA-30926 when one target row would take the values of two source rows.
        steps.push_back(m_binds.step(QStringLiteral("SELECT ora_unstable_rows(count(*)) FROM ") +
                                     mergeRows + QLatin1String(" WHERE ") + mergeTarget +
                                     QLatin1String(" IS NOT NULL AND ") + mergeUpdates +
                                     QLatin1String(" = 1 GROUP BY ") + mergeTarget +
                                     QLatin1String(" HAVING count(*) > 1")));
        steps.push_back(mergeUpdateStep(statement, kept, target));
        if (merge.deleteWhere)
            steps.push_back(mergeDeleteStep(statement, kept, target));
        merged.append(mergeTarget + QLatin1String(" IS NOT NULL AND ") + mergeUpdates +
                      QLatin1String(" = 1"));
    }
    if (merge.notMatched) {
        steps.push_back(mergeInsertStep(statement, kept, target));
        merged.append(mergeTarget + QLatin1String(" IS NULL AND ") + mergeInserts +
                      QLatin1String(" = 1"));
    }
    // Its changes are the last step's: as many as the rows updated and inserted.
    steps.push_back(m_binds.step(QStringLiteral("UPDATE ") + mergeRows + QLatin1String(" SET ") +
                                 mergeUpdates + QLatin1String(" = ") + mergeUpdates +
                                 QLatin1String(" WHERE (") + merged.join(QLatin1String(") OR (")) +
                                 u')'));
}

void MergePrinter::checkOnColumnsKept(const Statement &statement, const QueryScope &joined) const
{
    QStringList read;
    targetColumnsRead(*statement.merge.on, m_resolver, joined, read);
    for (const Assignment &assignment : statement.assignments) {
        std::vector<Identifier> columns = assignment.columns;
        if (columns.empty())
            columns.push_back(assignment.column);
        for (const Identifier &column : columns)
            if (read.contains(column.name))
                throw OracleError(38104, QStringLiteral("Columns referenced in the ON Clause "
                                                        "cannot be updated: \"%1\".\"%2\"")
                                             .arg(joined.sources()[1].name.name, column.name));
    }
}

SqliteStep MergePrinter::mergeSourceStep(const Statement &statement, const QueryScope &joined)
{
    const MergeClauses &merge = statement.merge;
    const auto printed = [&](const std::unique_ptr<Expr> &condition) -> QString {
        if (!condition)
            return QStringLiteral("1");
        return QStringLiteral("CASE WHEN ") + m_dml.rowCondition(*condition, joined) +
               QLatin1String(" THEN 1 ELSE 0 END");
    };
    const QString condition = m_dml.rowCondition(*merge.on, joined);
    const Source &source = joined.sources()[0];
    const Source &target = joined.sources()[1];
    return m_binds.step(
        QStringLiteral("CREATE TEMP TABLE ") + mergeRows + QLatin1String(" AS SELECT ") +
        quoteIdentifier(source.printedAlias) + QLatin1String(".*, ") +
        quoteIdentifier(target.printedAlias) + QLatin1String(".rowid AS ") + mergeTarget +
        QLatin1String(", ") + printed(merge.updateWhere) + QLatin1String(" AS ") + mergeUpdates +
        QLatin1String(", ") + printed(merge.insertWhere) + QLatin1String(" AS ") + mergeInserts +
        QLatin1String(" FROM ") + source.fromSql + QLatin1String(" LEFT JOIN ") + target.fromSql +
        QLatin1String(" ON ") + condition);
}

SqliteStep MergePrinter::mergeUpdateStep(const Statement &statement, const Source &kept,
                                         const Source &target)
{
    QueryScope scope(nullptr);
    scope.sources() = {kept, target};
    const QString rows = quoteIdentifier(kept.printedAlias) + u'.';
    return m_binds.step(QStringLiteral("UPDATE ") + target.fromSql + QLatin1String(" SET ") +
                        m_dml.setList(statement, scope, target) + QLatin1String(" FROM ") +
                        kept.fromSql + QLatin1String(" WHERE ") + rows + mergeTarget +
                        QLatin1String(" = ") + quoteIdentifier(target.printedAlias) +
                        QLatin1String(".rowid AND ") + rows + mergeUpdates + QLatin1String(" = 1"));
}

// DELETE WHERE reads the rows as the UPDATE left them, and takes only those it updated.
SqliteStep MergePrinter::mergeDeleteStep(const Statement &statement, const Source &kept,
                                         const Source &target)
{
    QueryScope scope(nullptr);
    scope.sources() = {kept, target};
    const QString condition = m_dml.rowCondition(*statement.merge.deleteWhere, scope);
    const QString rows = quoteIdentifier(kept.printedAlias) + u'.';
    const QString targetRowid = quoteIdentifier(target.printedAlias) + QLatin1String(".rowid");
    return m_binds.step(QStringLiteral("DELETE FROM ") + DmlPrinter::tableSql(target) +
                        QLatin1String(" WHERE rowid IN (SELECT ") + targetRowid +
                        QLatin1String(" FROM ") + target.fromSql + QLatin1String(" JOIN ") +
                        kept.fromSql + QLatin1String(" ON ") + rows + mergeTarget +
                        QLatin1String(" = ") + targetRowid + QLatin1String(" AND ") + rows +
                        mergeUpdates + QLatin1String(" = 1 WHERE ") + condition + u')');
}

// The INSERT reads the source rows alone: Oracle's VALUES cannot name the target.
SqliteStep MergePrinter::mergeInsertStep(const Statement &statement, const Source &kept,
                                         const Source &target)
{
    QueryScope scope(nullptr);
    scope.sources() = {kept};
    ExprContext context;
    context.scope = &scope;
    context.sequenceRowKey = quoteIdentifier(kept.printedAlias) + QLatin1String(".rowid");
    const QStringList columns = DmlPrinter::insertColumns(target, statement);
    const QString rows = quoteIdentifier(kept.printedAlias) + u'.';
    return m_binds.step(DmlPrinter::insertInto(target, columns) + QLatin1String("SELECT ") +
                        m_dml.insertValues(target, columns, statement, context) +
                        QLatin1String(" FROM ") + kept.fromSql + QLatin1String(" WHERE ") + rows +
                        mergeTarget + QLatin1String(" IS NULL AND ") + rows + mergeInserts +
                        QLatin1String(" = 1"));
}

} // namespace hostdb::sql
