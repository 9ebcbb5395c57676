#include "hostdb/adapter/print/DmlPrinter.h"

#include "hostdb/adapter/print/BuiltinFunctions.h"
#include "hostdb/adapter/resolve/OracleRules.h"
#include "hostdb/adapter/sqlite/SqliteText.h"

namespace hostdb::sql {

using sqlite_text::quoteIdentifier;
using sqlite_text::quoteLiteral;

DmlPrinter::DmlPrinter(const NameResolver &resolver, BindMarkers &binds, SequencePrinter &sequences,
                       QueryPrinter &queries)
    : m_resolver(resolver), m_binds(binds), m_sequences(sequences), m_queries(queries),
      m_expressions(queries.expressions())
{
}

SqliteStep DmlPrinter::dmlStep(const Statement &statement)
{
    switch (statement.kind) {
    case Statement::Kind::Delete:
        return deleteStep(statement);
    case Statement::Kind::Update:
        return updateStep(statement);
    default:
        return insertStep(statement);
    }
}

SqliteStep DmlPrinter::deleteStep(const Statement &statement)
{
    QueryScope scope(nullptr);
    m_queries.addSource(scope, statement.target, false);
    QString sql = QStringLiteral("DELETE FROM ") + scope.sources().front().fromSql;
    return m_binds.step(sql + whereClause(statement, scope) + returningClause(statement));
}

SqliteStep DmlPrinter::updateStep(const Statement &statement)
{
    QueryScope scope(nullptr);
    m_queries.addSource(scope, statement.target, false);
    const Source &target = scope.sources().front();
    QString sql = QStringLiteral("UPDATE ") + target.fromSql + QLatin1String(" SET ") +
                  setList(statement, scope, target);
    return m_binds.step(sql + whereClause(statement, scope) + returningClause(statement));
}

// RETURNING as SQLite takes it: its columns qualified by the table's own name, not the alias;
// the values' types go to the translation.
QString DmlPrinter::returningClause(const Statement &statement)
{
    m_returningTypes.clear();
    if (statement.returning.empty())
        return {};
    QueryScope scope(nullptr);
    m_queries.addSource(scope, statement.target, false);
    Source &target = scope.sources().front();
    target.printedAlias = sqliteTableName(target.schema.name, target.table.name);
    QStringList printed;
    for (const auto &expr : statement.returning) {
        ExprContext context;
        context.scope = &scope;
        context.aggregatesAllowed = false;
        const PrintedExpr value = m_expressions.print(*expr, context);
        printed.append(value.sql);
        m_returningTypes.push_back(value.type);
    }
    return QLatin1String(" RETURNING ") + printed.join(QLatin1String(", "));
}

QString DmlPrinter::setList(const Statement &statement, const QueryScope &scope,
                            const Source &target)
{
    QStringList assignments;
    for (const Assignment &assignment : statement.assignments) {
        ExprContext context;
        context.scope = &scope;
        context.aggregatesAllowed = false;
        context.sequenceRowKey = quoteIdentifier(target.printedAlias) + QLatin1String(".rowid");
        if (!assignment.columns.empty()) {
            assignments.append(rowAssignment(target, assignment, context));
            continue;
        }
        const int column = columnIndex(target, assignment.column);
        if (column < 0)
            invalidIdentifier({assignment.column});
        const PrintedExpr value = m_expressions.print(*assignment.value, context);
        assignments.append(quoteIdentifier(assignment.column.name) + QLatin1String(" = ") +
                           storedAs(target, column, value));
    }
    return assignments.join(QLatin1String(", "));
}

// The WHERE of an UPDATE or DELETE: empty when it changes every row.
QString DmlPrinter::whereClause(const Statement &statement, const QueryScope &scope)
{
    if (!statement.where)
        return {};
    return QLatin1String(" WHERE ") + rowCondition(*statement.where, scope);
}

QString DmlPrinter::rowCondition(const Expr &condition, const QueryScope &scope)
{
    ExprContext context;
    context.scope = &scope;
    context.aggregatesAllowed = false;
    return m_expressions.print(condition, context).sql;
}

// SET (a, b) = (SELECT x, y ...): SQLite takes the row value as it is.
QString DmlPrinter::rowAssignment(const Source &target, const Assignment &assignment,
                                  ExprContext &context)
{
    QStringList columns;
    for (const Identifier &column : assignment.columns) {
        if (columnIndex(target, column) < 0)
            invalidIdentifier({column});
        columns.append(quoteIdentifier(column.name));
    }
    const QueryInfo info = m_queries.printSubquery(*assignment.value->query, context.scope);
    OracleRules::checkValueCount(info.names.size(), columns.size());
    return u'(' + columns.join(QLatin1String(", ")) + QLatin1String(") = (") + info.sql + u')';
}

SqliteStep DmlPrinter::insertStep(const Statement &statement)
{
    const Source target = m_resolver.tableSource(statement.target);
    const QStringList columns = insertColumns(target, statement);
    QString values;
    if (statement.query) {
        m_sequences.allowNextvalIn(*statement.query);
        const QueryInfo info = m_queries.printQuery(*statement.query, nullptr, false);
        values = storedRows(target, columns, info);
        OracleRules::checkValueCount(int(info.names.size()), columns.size());
    } else {
        ExprContext context;
        context.sequenceRowKey = QStringLiteral("0");
        values =
            QStringLiteral("VALUES (") + insertValues(target, columns, statement, context) + u')';
    }
    return m_binds.step(insertInto(target, columns) + values + returningClause(statement));
}

QStringList DmlPrinter::insertColumns(const Source &target, const Statement &statement)
{
    if (statement.insertColumns.empty())
        return target.columns;
    QStringList columns;
    for (const Identifier &column : statement.insertColumns) {
        if (columnIndex(target, column) < 0)
            invalidIdentifier({column});
        columns.append(column.name);
    }
    return columns;
}

// The VALUES of an INSERT, each as its column stores it, read in `base`.
QString DmlPrinter::insertValues(const Source &target, const QStringList &columns,
                                 const Statement &statement, const ExprContext &base)
{
    QStringList printed;
    for (const auto &value : statement.values) {
        ExprContext context = base;
        context.aggregatesAllowed = false;
        const PrintedExpr printedValue = m_expressions.print(*value, context);
        const int column = target.columns.indexOf(columns.value(printed.size()));
        printed.append(column < 0 ? printedValue.sql : storedAs(target, column, printedValue));
    }
    OracleRules::checkValueCount(int(printed.size()), columns.size());
    return printed.join(QLatin1String(", "));
}

QString DmlPrinter::insertInto(const Source &target, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted.append(quoteIdentifier(column));
    return QStringLiteral("INSERT INTO ") + tableSql(target) + QLatin1String(" (") +
           quoted.join(QLatin1String(", ")) + QLatin1String(") ");
}

QString DmlPrinter::tableSql(const Source &target)
{
    return quoteIdentifier(sqliteTableName(target.schema.name, target.table.name));
}

// The rows of INSERT ... SELECT as their columns take them, through the same conversions and
// checks as the values of INSERT ... VALUES; the query alone when no column needs any.
QString DmlPrinter::storedRows(const Source &target, const QStringList &columns,
                               const QueryInfo &query)
{
    QStringList names;
    QStringList stored;
    bool converted = false;
    for (qsizetype i = 0; i < query.names.size() && i < columns.size(); ++i) {
        const QString name = quoteIdentifier(QStringLiteral("korva$v%1").arg(i + 1));
        const int column = target.columns.indexOf(columns[i]);
        // What the query computed may be a wide number.
        const ColumnType type = query.types[std::size_t(i)];
        const PrintedExpr value{name, type == ColumnType::Number ? ColumnType::Unknown : type};
        names.append(name);
        stored.append(column < 0 ? name : storedAs(target, column, value));
        converted = converted || stored.back() != name;
    }
    if (!converted || query.names.size() != columns.size())
        return query.sql;
    const QString rows = quoteIdentifier(QStringLiteral("korva$rows"));
    return QStringLiteral("WITH ") + rows + QLatin1String(" (") + names.join(QLatin1String(", ")) +
           QLatin1String(") AS (") + query.sql + QLatin1String(") SELECT ") +
           stored.join(QLatin1String(", ")) + QLatin1String(" FROM ") + rows;
}

// A text written into a date column is read in the session's date format, as Oracle reads it;
// a text longer than its column is refused (ORA-12899).
QString DmlPrinter::storedAs(const Source &target, int column, const PrintedExpr &value)
{
    const ColumnType type = target.types[column];
    const bool maybeWide = value.mayBeWide() ||
                           ((value.type == ColumnType::Text || value.type == ColumnType::Unknown) &&
                            value.sql != QLatin1String("NULL"));
    if (type == ColumnType::Number && maybeWide)
        return QStringLiteral("ora_fit_number(") + value.sql + u')';
    if (type == ColumnType::Date && value.type != ColumnType::Date &&
        value.type != ColumnType::Number)
        return QStringLiteral("ora_to_date(") + value.sql + u')';
    const std::optional<int> length =
        target.lengths.empty() ? std::nullopt : target.lengths[column];
    if (type != ColumnType::Text || !length)
        return value.sql;
    const QString name = u'"' + target.schema.name + QLatin1String("\".\"") + target.table.name +
                         QLatin1String("\".\"") + target.columns[column] + u'"';
    return QStringLiteral("ora_fit_column(") + BuiltinFunctions::asText(value) +
           QLatin1String(", ") + QString::number(*length) + QLatin1String(", ") +
           quoteLiteral(name) + u')';
}

SqliteStep DmlPrinter::callStep(const Statement &statement)
{
    const std::vector<Identifier> &parts = statement.routine;
    QStringList arguments;
    for (const auto &argument : statement.arguments) {
        ExprContext context;
        arguments.append(m_expressions.print(*argument, context).sql);
    }
    // Oracle's own procedure that ends the block with a user's error.
    const bool raise = parts.size() == 1 && !parts[0].quoted &&
                       parts[0].name == QLatin1String("RAISE_APPLICATION_ERROR");
    if (raise) {
        OracleRules::checkArguments(int(arguments.size()), 2, 3);
        return m_binds.step(QStringLiteral("SELECT ora_raise_application_error(") +
                            arguments.mid(0, 2).join(QLatin1String(", ")) + u')');
    }
    const std::optional<NameResolver::Resolved> routine =
        m_resolver.resolveRoutine(parts, int(statement.arguments.size()), false);
    return m_binds.step(QStringLiteral("SELECT ") + routine->routine + u'(' +
                        arguments.join(QLatin1String(", ")) + u')');
}

} // namespace hostdb::sql
