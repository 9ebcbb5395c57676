#include "hostdb/adapter/print/DmlPrinter.h"

#include "hostdb/adapter/print/BuiltinFunctions.h"
#include "hostdb/adapter/resolve/OracleRules.h"
#include "hostdb/adapter/sqlite/SqliteText.h"
#include "platform/sqltext/OracleError.h"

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
                           updatedAs(target, column, value));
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
    QStringList quoted;
    for (const Identifier &column : assignment.columns) {
        if (columnIndex(target, column) < 0)
            invalidIdentifier({column});
        columns.append(column.name);
        quoted.append(quoteIdentifier(column.name));
    }
    const QueryInfo info = m_queries.printSubquery(*assignment.value->query, context.scope);
    OracleRules::checkValueCount(info.names.size(), columns.size());
    return u'(' + quoted.join(QLatin1String(", ")) + QLatin1String(") = (") +
           storedRows(target, columns, info, &DmlPrinter::updatedAs) + u')';
}

SqliteStep DmlPrinter::insertStep(const Statement &statement)
{
    const Source target = m_resolver.tableSource(statement.target);
    const QStringList columns = insertColumns(target, statement);
    QString values;
    if (statement.query) {
        m_sequences.allowNextvalIn(*statement.query);
        const QueryInfo info = m_queries.printQuery(*statement.query, nullptr, false);
        values = storedRows(target, columns, info, &DmlPrinter::storedAs);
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

// The rows of INSERT ... SELECT or of UPDATE ... SET (a, b) = (SELECT ...) as their columns take
// them, through the same conversions and checks as single values; the query alone when no
// column needs any.
QString DmlPrinter::storedRows(const Source &target, const QStringList &columns,
                               const QueryInfo &query, Conversion conversion)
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
        stored.append(column < 0 ? name : conversion(target, column, value));
        converted = converted || stored.back() != name;
    }
    if (!converted || query.names.size() != columns.size())
        return query.sql;
    const QString rows = quoteIdentifier(QStringLiteral("korva$rows"));
    return QStringLiteral("WITH ") + rows + QLatin1String(" (") + names.join(QLatin1String(", ")) +
           QLatin1String(") AS (") + query.sql + QLatin1String(") SELECT ") +
           stored.join(QLatin1String(", ")) + QLatin1String(" FROM ") + rows;
}

namespace {

QString quotedColumn(const Source &target, int column)
{
    return u'"' + target.schema.name + QLatin1String("\".\"") + target.table.name +
           QLatin1String("\".\"") + target.columns[column] + u'"';
}

QString storedNumber(const Catalog::Column &declared, const PrintedExpr &value)
{
    if (value.type == ColumnType::Date)
        throw OracleError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
    if (declared.precision)
        return QStringLiteral("ora_store_number(%1, %2, %3)")
            .arg(value.sql)
            .arg(*declared.precision)
            .arg(declared.scale);
    if (value.type == ColumnType::Number && !value.mayBeWide())
        return value.sql;
    return QStringLiteral("ora_store_number(") + value.sql + u')';
}

// A text is read in the session's date format; a value of unknown type may be a bind holding a
// date, which comes as its stored text.
QString storedDate(const PrintedExpr &value)
{
    if (value.type == ColumnType::Date)
        return value.sql;
    if (value.type == ColumnType::Text)
        return QStringLiteral("ora_store_date(") + value.sql + QLatin1String(", 'T')");
    return QStringLiteral("ora_store_date(") + value.sql + u')';
}

QString storedText(const Catalog::Column &declared, const QString &column, const PrintedExpr &value)
{
    QString text = BuiltinFunctions::asText(value);
    if (value.type == ColumnType::Text && !declared.length)
        return text;
    return QStringLiteral("ora_store_text(") + text + QLatin1String(", ") +
           QString::number(declared.length.value_or(0)) + QLatin1String(", ") +
           quoteLiteral(column) + u')';
}

} // namespace

// A value written into a column becomes the column's type as Oracle converts it, or fails with
// Oracle's error: ORA-01722, the date format's, ORA-01438, ORA-12899, ORA-00932.
QString DmlPrinter::storedAs(const Source &target, int column, const PrintedExpr &value)
{
    if (value.sql == QLatin1String("NULL"))
        return value.sql;
    static const Catalog::Column undeclared;
    const Catalog::Column &declared =
        target.declared.empty() ? undeclared : target.declared[std::size_t(column)];
    switch (target.types[column]) {
    case ColumnType::Number:
        return storedNumber(declared, value);
    case ColumnType::Date:
        return storedDate(value);
    case ColumnType::Text:
        return storedText(declared, quotedColumn(target, column), value);
    case ColumnType::Unknown:
        break;
    }
    return value.sql;
}

// An UPDATE's value for a NOT NULL column: ORA-01407 for NULL, before SQLite's own refusal.
QString DmlPrinter::updatedAs(const Source &target, int column, const PrintedExpr &value)
{
    QString stored = storedAs(target, column, value);
    if (target.declared.empty() || !target.declared[std::size_t(column)].notNull)
        return stored;
    return QStringLiteral("ora_not_null_update(") + stored + QLatin1String(", ") +
           quoteLiteral(quotedColumn(target, column)) + u')';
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
