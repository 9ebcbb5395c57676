#include "hostdb/adapter/print/SequencePrinter.h"

#include "platform/sqltext/OracleError.h"

#include <algorithm>

namespace hostdb::sql {

bool SequencePrinter::isSequenceValue(const std::vector<Identifier> &parts)
{
    if (parts.size() < 2 || parts.size() > 3 || parts.back().quoted)
        return false;
    return parts.back().name == QLatin1String("NEXTVAL") ||
           parts.back().name == QLatin1String("CURRVAL");
}

// What a statement advances is known before its CURRVAL is printed, wherever that stands.
void SequencePrinter::startStatement(const Statement &statement)
{
    m_nextvals.clear();
    for (const std::vector<Identifier> &written : statement.nextvalSequences)
        m_nextvals.push_back(m_resolver.sequenceName(written));
}

// Oracle numbers the rows a query gives, not those it sorts, groups or merges.
void SequencePrinter::enterSingleBlock(const Query &query)
{
    const SelectBlock &block = *query.blocks.front();
    if (&query == m_nextvalQuery && query.orderBy.empty() && !block.distinct &&
        block.groupBy.empty())
        m_nextvalBlock = &block;
}

// NEXTVAL advances once for each row: a statement that also reads NEXTVAL of the sequence
// gives the row's new number for its CURRVAL.
PrintedExpr SequencePrinter::value(const Expr &expr, const ExprContext &context)
{
    if (context.sequenceRowKey.isEmpty() || context.insideAggregate)
        throw OracleError(2287, QStringLiteral("sequence number not allowed here"));
    const SequenceName sequence =
        m_resolver.sequenceName({expr.parts.begin(), expr.parts.end() - 1});
    if (std::find(m_sequences.begin(), m_sequences.end(), sequence) == m_sequences.end())
        m_sequences.push_back(sequence);
    const bool next = expr.parts.back().name == QLatin1String("NEXTVAL") ||
                      std::find(m_nextvals.begin(), m_nextvals.end(), sequence) != m_nextvals.end();
    return {next ? SequenceSql::nextValue(sequence, context.sequenceRowKey)
                 : SequenceSql::currentValue(sequence),
            ColumnType::Number};
}

void SequencePrinter::addCheck(Translation &translation) const
{
    if (m_sequences.empty())
        return;
    translation.steps.insert(translation.steps.begin(), {SequenceSql::check(m_sequences), {}});
    // A block's check counts as its first statement's.
    auto &statements = translation.stepStatements;
    if (!statements.empty())
        statements.insert(statements.begin(), statements.front());
}

// A query that takes NEXTVAL keeps its rows in a temporary table of its own, taken in the
// statement's unit under the file's write lock: reading them as the caller fetches, it would
// have to take the lock while it reads, and fail as busy when another session wrote meanwhile.
// The table lives as long as the cursor that reads it, under a name the runner gives each one.
void SequencePrinter::addNumberedRows(const QString &querySql, const BindMarkers &binds,
                                      Translation &translation) const
{
    const QString rows = QStringLiteral("temp.\"korva$numbered\"");
    translation.keptRows = rows;
    std::vector<SqliteStep> &steps = translation.steps;
    steps.push_back(binds.step(QStringLiteral("DROP TABLE IF EXISTS ") + rows));
    steps.push_back(
        binds.step(QStringLiteral("CREATE TEMP TABLE ") + rows + QLatin1String(" AS ") + querySql));
    steps.push_back(
        {QStringLiteral("SELECT * FROM ") + rows + QLatin1String(" ORDER BY rowid"), {}});
}

// CREATE SEQUENCE or DROP SEQUENCE.
QString SequencePrinter::definitionSql(const Statement &statement) const
{
    const TableRef &target = statement.target;
    std::vector<Identifier> written = {target.table};
    if (!target.schema.name.isEmpty())
        written.insert(written.begin(), target.schema);
    const SequenceName sequence = m_resolver.sequenceName(written);
    if (statement.kind == Statement::Kind::DropSequence)
        return SequenceSql::drop(sequence);
    return SequenceSql::create(sequence, statement.sequence);
}

} // namespace hostdb::sql
