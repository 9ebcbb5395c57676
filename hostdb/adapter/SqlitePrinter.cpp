/*
 * Prints a parsed Oracle statement as one or more SQLite steps, calling ora_ runtime functions
 * where the two databases would compute or compare differently. translate() is the way in:
 * statements print their queries, queries their blocks, and blocks their sources, clauses and
 * expressions, down to print() and back. An ExprContext goes down with what is allowed at a place
 * and comes back with what was met there; where a printer works on a copy, absorb() carries the
 * findings back. Binds are left in the text as numbered markers, and finish() turns them into
 * question marks once the text of a step is complete. The binds, the sequences, the WITH tables in
 * sight and a counter for generated names are members, so a scope must have its sources, and a
 * query its WITH tables, before anything that names them is printed.
 */
#include "hostdb/adapter/SqlitePrinter.h"

#include "hostdb/adapter/BuiltinFunctions.h"
#include "hostdb/adapter/NamedArguments.h"
#include "hostdb/adapter/OracleNumber.h"
#include "hostdb/adapter/OracleRules.h"
#include "hostdb/adapter/OuterJoinPlanner.h"
#include "hostdb/adapter/RownumRewriter.h"
#include "hostdb/adapter/SqliteText.h"
#include "hostdb/sqltext/OracleError.h"

#include <QHash>

namespace hostdb::sql {

using sqlite_text::bindClose;
using sqlite_text::bindOpen;
using sqlite_text::quoteIdentifier;
using sqlite_text::quoteLiteral;

namespace {

// The operands of a chain of one associative operator, "a OR b OR c", in their order.
void chainOperands(const Expr *expr, QLatin1String op, std::vector<const Expr *> &operands)
{
    // A block without a WHERE arrives here as null and gives no operands, so callers need no test
    // of their own.
    if (!expr)
        return;
    // Only nodes of the same operator are opened: a AND (b OR c) gives a and the whole OR. Both
    // sides are followed, so a + (b + c) gives three operands just as (a + b) + c does, which is
    // right only for an associative operator; - and / must not come here.
    if (expr->kind == Expr::Kind::Binary && expr->text == op) {
        chainOperands(expr->args[0].get(), op, operands);
        chainOperands(expr->args[1].get(), op, operands);
        return;
    }
    operands.push_back(expr);
}

void splitConjuncts(const Expr *expr, std::vector<const Expr *> &conjuncts)
{
    // One entry per condition lets printBlock() take ROWNUM limits out of the WHERE and
    // plannedFrom() move (+) conditions into a join. A WHERE whose top operator is OR stays a
    // single entry.
    chainOperands(expr, QLatin1String("AND"), conjuncts);
}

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

// SQLite would read a literal wider than a double as an approximation; the runtime functions
// read its text exactly.
QString numberLiteral(const QString &text)
{
    // Quoted only when it is no 64-bit integer and has more than 15 significant digits.
    // 12345678901234567 has 17 digits but fits an integer and stays a literal; 0.1234567890123456
    // has 16 and becomes text.
    const std::optional<OracleNumber> number = OracleNumber::fromText(text);
    if (number && !number->toInt64() && number->significantDigits() > 15)
        return quoteLiteral(number->toText());
    // A digit is added on the side of the point where there is none: .5 becomes 0.5 and 5. becomes
    // 5.0.
    if (text.startsWith(u'.'))
        return u'0' + text;
    if (text.endsWith(u'.'))
        return text + u'0';
    return text;
}

// A comparison of numbers that may be wide, as decimals; equality with a value that is not
// keeps SQLite's own, so that an index still finds it. Empty when SQLite's own is exact.
QString wideComparison(const PrintedExpr &left, const QString &op, const PrintedExpr &right)
{
    // The empty result is a signal, not an error: each caller then writes the plain comparison
    // itself. It comes back whenever one side is not typed as a number, however wide the other may
    // be.
    if (left.type != ColumnType::Number || right.type != ColumnType::Number ||
        (!left.mayBeWide() && !right.mayBeWide()))
        return {};
    // Equality may swap its sides, so the narrow one is written bare and only the wide one goes
    // through the function: ID against a wide x gives (ID = ora_narrow(x)). The other operators
    // depend on the order of the sides and go on to ora_compare().
    if (op == QLatin1String("=") && left.mayBeWide() != right.mayBeWide()) {
        const PrintedExpr &wide = left.mayBeWide() ? left : right;
        const PrintedExpr &narrow = left.mayBeWide() ? right : left;
        return u'(' + narrow.sql + QLatin1String(" = ora_narrow(") + wide.sql + QLatin1String("))");
    }
    // The operator moves behind the call and compares the sign of the result with zero: a < b
    // becomes (ora_compare(a, b) < 0).
    return QStringLiteral("(ora_compare(") + left.sql + QLatin1String(", ") + right.sql +
           QLatin1String(") ") + op + QLatin1String(" 0)");
}

// What a NUMBER that may be wider than a REAL sorts and matches by.
QString sortKey(const QString &sql)
{
    return QStringLiteral("ora_sort_key(") + sql + u')';
}

// x [NOT] IN (...) where a number may be wider than a REAL: one comparison per value.
QString wideMembership(const PrintedExpr &value, const std::vector<PrintedExpr> &items,
                       bool negated)
{
    // One wide item is enough to turn the whole list into a chain of comparisons, since IN applies
    // one and the same comparison to all its items.
    const bool wide =
        value.mayBeWide() || std::any_of(items.begin(), items.end(),
                                         [](const PrintedExpr &item) { return item.mayBeWide(); });
    if (!wide || value.type != ColumnType::Number)
        return {};
    // x IN (1, w) is x = 1 OR x = w, and NOT IN is the opposite term by term, joined by AND. With
    // w wide and x narrow, x NOT IN (1, w) prints as ((x <> 1) AND (ora_compare(x, w) <> 0)).
    const QString op = negated ? QStringLiteral("<>") : QStringLiteral("=");
    QStringList terms;
    for (const PrintedExpr &item : items) {
        QString term = wideComparison(value, op, item);
        // Two narrow numbers, or an item that is not typed as a number such as NULL, compare as
        // SQLite does it.
        if (term.isEmpty())
            term = u'(' + value.sql + u' ' + op + u' ' + item.sql + u')';
        terms.append(term);
    }
    return u'(' + terms.join(QLatin1String(negated ? " AND " : " OR ")) + u')';
}

ColumnType mergedType(ColumnType first, ColumnType second)
{
    // The first known type wins, so a NULL in one branch of a CASE or a set operation takes its
    // type from another branch. Two known types that differ are not reconciled here: callers run
    // checkSameType() before they merge.
    return first == ColumnType::Unknown ? second : first;
}

QString dottedName(const std::vector<Identifier> &parts)
{
    QStringList names;
    for (const Identifier &part : parts)
        names.append(part.name);
    return names.join(u'.');
}

// The analytic functions the stand-in carries, by Oracle's name.
std::optional<AnalyticFunction> analyticFunction(const QString &name)
{
    // After SQLite's name come the fewest and most arguments, then whether the function demands an
    // ORDER BY, then whether its result has the type of its first argument. MAX over a date column
    // therefore stays a date, while SUM and COUNT are numbers. A name that is not in the table is
    // refused by printAnalytic().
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

// schema.sequence.NEXTVAL, sequence.CURRVAL.
bool isSequenceValue(const std::vector<Identifier> &parts)
{
    // Two parts are sequence.NEXTVAL and three are schema.sequence.NEXTVAL. A quoted last part is
    // an ordinary name, so t."NEXTVAL" still reaches the resolver as a column.
    if (parts.size() < 2 || parts.size() > 3 || parts.back().quoted)
        return false;
    return parts.back().name == QLatin1String("NEXTVAL") ||
           parts.back().name == QLatin1String("CURRVAL");
}

// The tree keeps Oracle's names of the set operators.
QString sqliteSetOperator(const QString &oracle)
{
    return oracle == QLatin1String("MINUS") ? QStringLiteral("EXCEPT") : oracle;
}

// What joins a source to the sources before it.
QLatin1String joinKeyword(TableRef::Join join)
{
    // The switch has no default, so a compiler can warn when a new kind of join is not handled. A
    // comma leaves it by break and gets the separator below.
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

// Statements ------------------------------------------------------------------------------------

Translation SqlitePrinter::translate(const Statement &statement)
{
    // Printing has to come first: printSequence() collects the sequences as it meets them, and
    // only then does checkSequences() know what to put in front of the steps.
    Translation translation = statementTranslation(statement);
    checkSequences(translation);
    // Names that differ only in case are one parameter, kept in the spelling met first: :id and
    // :ID give one entry. The steps carry upper-cased bind names, so the two lists match only when
    // case is ignored.
    for (const QString &name : statement.bindNames) {
        const bool known = std::any_of(
            translation.parameterNames.begin(), translation.parameterNames.end(),
            [&](const QString &seen) { return seen.compare(name, Qt::CaseInsensitive) == 0; });
        if (!known)
            translation.parameterNames.append(name);
    }
    return translation;
}

Translation SqlitePrinter::statementTranslation(const Statement &statement)
{
    Translation translation;
    switch (statement.kind) {
    case Statement::Kind::Select: {
        // Has to run before anything of the statement is printed. A CURRVAL may stand to the left
        // of the NEXTVAL it depends on, and printSequence() decides between them at once.
        startSequences(statement);
        // Marks the outermost query by its address. printSingle() compares against it, so a
        // sub-query or a WITH table, being another object, gets no row key, and NEXTVAL in it is
        // refused.
        m_sequenceQuery = statement.query.get();
        const QueryInfo info = printQuery(*statement.query, nullptr, false);
        translation.kind = Translation::Kind::Query;
        // Known only after the query is printed. A query that reads nothing but CURRVAL has also
        // entered its sequence in the list and takes the way through the temporary table too.
        if (m_sequences.empty())
            translation.steps.push_back(finish(info.sql));
        else
            numberedRows(info, translation);
        translation.columnNames = info.names;
        translation.columnTypes = info.types;
        break;
    }
    case Statement::Kind::Insert:
    case Statement::Kind::Update:
    case Statement::Kind::Delete:
        translation.kind = Translation::Kind::Dml;
        startSequences(statement);
        translation.steps.push_back(dmlStep(statement));
        // Set by returningClause() while dmlStep() printed the statement, so it must be read after
        // that call. It is empty when nothing is returned.
        translation.columnTypes = m_returningTypes;
        translation.returningInto = statement.returningInto;
        break;
    case Statement::Kind::Merge:
        translation.kind = Translation::Kind::Dml;
        startSequences(statement);
        appendMerge(statement, translation.steps);
        break;
    case Statement::Kind::CreateSequence:
    case Statement::Kind::DropSequence:
        translation.kind = Translation::Kind::Dml;
        translation.steps.push_back(sequenceStep(statement));
        break;
    case Statement::Kind::Block:
        translation.kind = Translation::Kind::Block;
        // Each statement of the block starts with its own list of advanced sequences, so a NEXTVAL
        // in one does not change what CURRVAL means in the next. Binds and checked sequences go on
        // collecting across the block, which is why a marker's number stays valid in whichever
        // step it lands.
        for (const Statement &inner : statement.body) {
            startSequences(inner);
            if (inner.kind == Statement::Kind::Call)
                translation.steps.push_back(callStep(inner));
            else if (inner.kind == Statement::Kind::Merge)
                appendMerge(inner, translation.steps);
            else if (!inner.returning.empty())
                unsupported(QStringLiteral("RETURNING in a list of calls"));
            else if (inner.kind != Statement::Kind::Null)
                translation.steps.push_back(dmlStep(inner));
        }
        break;
    case Statement::Kind::SetRole:
        translation.kind = Translation::Kind::SetRole;
        // One step per role. Roles and passwords are parallel lists, the password at index i
        // belonging to the role at the same index, so they must be equally long.
        for (int i = 0; i < statement.roles.size(); ++i) {
            const QString password = statement.passwords[i].isEmpty()
                                         ? QStringLiteral("NULL")
                                         : quoteLiteral(statement.passwords[i]);
            translation.steps.push_back(finish(QStringLiteral("SELECT korva__set_role(") +
                                               quoteLiteral(statement.roles[i]) +
                                               QLatin1String(", ") + password + u')'));
        }
        break;
    case Statement::Kind::Transaction:
        translation.kind = Translation::Kind::Transaction;
        translation.control = statement.control;
        translation.savepoint = statement.savepoint;
        break;
    case Statement::Kind::Call:
    case Statement::Kind::Null:
        unsupported(QStringLiteral("this statement"));
    }
    return translation;
}

// What a statement advances is known before its CURRVAL is printed, wherever that stands.
void SqlitePrinter::startSequences(const Statement &statement)
{
    // Names are resolved before they are kept, because printSequence() compares resolved names: a
    // sequence written once with its schema and once without is then recognised as the same. The
    // list is cleared first since a block comes here once for each of its statements.
    m_nextvals.clear();
    for (const std::vector<Identifier> &written : statement.nextvalSequences)
        m_nextvals.push_back(m_resolver.sequenceName(written));
}

void SqlitePrinter::checkSequences(Translation &translation) const
{
    // Put in front so that the check runs before a step that changes or reads data. One step
    // covers the sequences of the whole translation, and its text goes in without finish(), with
    // an empty list of binds.
    if (!m_sequences.empty())
        translation.steps.insert(translation.steps.begin(), {SequenceSql::check(m_sequences), {}});
}

// A query that takes NEXTVAL keeps its rows in a temporary table of its own, taken in the
// statement's unit under the file's write lock: reading them as the caller fetches, it would
// have to take the lock while it reads, and fail as busy when another session wrote meanwhile.
// The table lives as long as the cursor that reads it, under a name the runner gives each one.
void SqlitePrinter::numberedRows(const QueryInfo &info, Translation &translation)
{
    // Three steps: drop what an earlier run left under the name, fill the table, read it. Only the
    // filling step carries the query and so its binds.
    const QString rows = QStringLiteral("temp.\"korva$numbered\"");
    translation.keptRows = rows;
    std::vector<SqliteStep> &steps = translation.steps;
    steps.push_back(finish(QStringLiteral("DROP TABLE IF EXISTS ") + rows));
    steps.push_back(
        finish(QStringLiteral("CREATE TEMP TABLE ") + rows + QLatin1String(" AS ") + info.sql));
    // Rows are inserted in the order the query gives them, so sorting by rowid brings an ORDER BY
    // of the query back; a plain SELECT promises no order. The column names the caller sees come
    // from the QueryInfo, not from this table.
    steps.push_back(
        {QStringLiteral("SELECT * FROM ") + rows + QLatin1String(" ORDER BY rowid"), {}});
}

SqliteStep SqlitePrinter::sequenceStep(const Statement &statement)
{
    const TableRef &target = statement.target;
    // The resolver takes a sequence as a list of name parts, so the schema goes in front of the
    // name when one was written: HR.S becomes the parts HR and S, and S alone stays a list of one.
    std::vector<Identifier> written = {target.table};
    if (!target.schema.name.isEmpty())
        written.insert(written.begin(), target.schema);
    const SequenceName sequence = m_resolver.sequenceName(written);
    if (statement.kind == Statement::Kind::DropSequence)
        return finish(SequenceSql::drop(sequence));
    return finish(SequenceSql::create(sequence, statement.sequence));
}

// Replaces each marker, which is the opening character, an index into m_binds and the closing
// character, by a question mark and notes the bind's name. Clauses are printed in one order and
// put together in another, and one printed value may be used twice, so question marks written
// straight away would bind the wrong values. A text holding marker 1 before marker 0 gives the
// names at 1 and 0, in that order.
SqliteStep SqlitePrinter::finish(const QString &sql)
{
    SqliteStep step;
    step.sql.reserve(sql.size());
    for (int i = 0; i < sql.size(); ++i) {
        if (sql.at(i) != bindOpen) {
            step.sql.append(sql.at(i));
            continue;
        }
        const int close = sql.indexOf(bindClose, i);
        const int index = sql.mid(i + 1, close - i - 1).toInt();
        step.bindNames.append(m_binds.at(index).toUpper());
        step.sql.append(u'?');
        // Stops on the closing character, and the loop's own increment steps past it.
        i = close;
    }
    return step;
}

// Whatever is neither DELETE nor UPDATE is printed as an INSERT. Callers must therefore have taken
// out calls, merges and null statements first, as the block case of statementTranslation() does.
SqliteStep SqlitePrinter::dmlStep(const Statement &statement)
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

SqliteStep SqlitePrinter::deleteStep(const Statement &statement)
{
    // A statement of its own has no enclosing scope, hence the null parent; sub-queries in its
    // WHERE get this scope as theirs. The target goes in with its alias, so that the condition may
    // name either its columns or the alias.
    QueryScope scope(nullptr);
    addSource(scope, statement.target, false);
    QString sql = QStringLiteral("DELETE FROM ") + scope.sources().front().fromSql;
    // C++ does not fix which of the two clauses is printed first, and it does not matter: bind
    // markers carry their index, so finish() lists the names by their place in the text.
    return finish(sql + whereClause(statement, scope) + returningClause(statement));
}

SqliteStep SqlitePrinter::updateStep(const Statement &statement)
{
    QueryScope scope(nullptr);
    addSource(scope, statement.target, false);
    // A reference into the scope's own list, valid as long as no further source is added to the
    // scope.
    const Source &target = scope.sources().front();
    QString sql = QStringLiteral("UPDATE ") + target.fromSql + QLatin1String(" SET ") +
                  setList(statement, scope, target);
    return finish(sql + whereClause(statement, scope) + returningClause(statement));
}

// RETURNING as SQLite takes it: its columns qualified by the table's own name, not the alias;
// the values' types go to the translation.
QString SqlitePrinter::returningClause(const Statement &statement)
{
    // Cleared before the early return, or a statement without RETURNING would report the types of
    // the one printed before it.
    m_returningTypes.clear();
    if (statement.returning.empty())
        return {};
    QueryScope scope(nullptr);
    addSource(scope, statement.target, false);
    Source &target = scope.sources().front();
    // Changes only what is printed. Names are still looked up by the alias the statement uses, so
    // RETURNING e.id resolves through e and comes out qualified by the table's name. A scope of
    // its own keeps this change away from the SET and WHERE clauses.
    target.printedAlias = sqliteTableName(target.schema.name, target.table.name);
    QStringList printed;
    for (const auto &expr : statement.returning) {
        ExprContext context;
        context.scope = &scope;
        context.aggregatesAllowed = false;
        const PrintedExpr value = print(*expr, context);
        printed.append(value.sql);
        m_returningTypes.push_back(value.type);
    }
    return QLatin1String(" RETURNING ") + printed.join(QLatin1String(", "));
}

// The SET of an UPDATE, read in `scope`, each value as its column of `target` stores it.
QString SqlitePrinter::setList(const Statement &statement, const QueryScope &scope,
                               const Source &target)
{
    QStringList assignments;
    for (const Assignment &assignment : statement.assignments) {
        ExprContext context;
        context.scope = &scope;
        context.aggregatesAllowed = false;
        // The target row's rowid is the key under which a sequence hands out its number, so
        // NEXTVAL used in two assignments of one UPDATE gives one number per row.
        context.sequenceRowKey = quoteIdentifier(target.printedAlias) + QLatin1String(".rowid");
        // A filled list of columns means the form SET (a, b) = (SELECT ...); the single-column
        // form uses assignment.column instead, and only that one goes through storedAs().
        if (!assignment.columns.empty()) {
            assignments.append(rowAssignment(target, assignment, context));
            continue;
        }
        const int column = columnIndex(target, assignment.column);
        if (column < 0)
            invalidIdentifier({assignment.column});
        const PrintedExpr value = print(*assignment.value, context);
        // The column on the left is written without a table name, since SQLite takes no qualifier
        // there, even in an UPDATE with an alias.
        assignments.append(quoteIdentifier(assignment.column.name) + QLatin1String(" = ") +
                           storedAs(target, column, value));
    }
    return assignments.join(QLatin1String(", "));
}

// The WHERE of an UPDATE or DELETE: empty when it changes every row.
QString SqlitePrinter::whereClause(const Statement &statement, QueryScope &scope)
{
    if (!statement.where)
        return {};
    // No row key for sequences is set here, so NEXTVAL or CURRVAL in the condition ends in
    // ORA-02287. Group functions are barred as well.
    ExprContext context;
    context.scope = &scope;
    context.aggregatesAllowed = false;
    return QLatin1String(" WHERE ") + print(*statement.where, context).sql;
}

// SET (a, b) = (SELECT x, y ...): SQLite takes the row value as it is.
QString SqlitePrinter::rowAssignment(const Source &target, const Assignment &assignment,
                                     ExprContext &context)
{
    QStringList columns;
    for (const Identifier &column : assignment.columns) {
        if (columnIndex(target, column) < 0)
            invalidIdentifier({column});
        columns.append(quoteIdentifier(column.name));
    }
    const QueryInfo info = printSubquery(*assignment.value->query, context);
    // SET (a, b) needs a query of exactly two columns. The query is printed first because its
    // column count, with a * expanded, is known only then.
    OracleRules::checkValueCount(info.names.size(), columns.size());
    return u'(' + columns.join(QLatin1String(", ")) + QLatin1String(") = (") + info.sql + u')';
}

SqliteStep SqlitePrinter::insertStep(const Statement &statement)
{
    // Takes the target from the resolver directly instead of through addSource(): the new row has
    // no alias and nothing in the VALUES or the query may name it.
    const Source target = m_resolver.tableSource(statement.target);
    const QStringList columns = insertColumns(target, statement);
    QString values;
    if (statement.query) {
        // The query of INSERT ... SELECT counts as outermost for sequences, so its select list may
        // take NEXTVAL, one number per row inserted.
        m_sequenceQuery = statement.query.get();
        const QueryInfo info = printQuery(*statement.query, nullptr, false);
        values = storedRows(target, columns, info);
        OracleRules::checkValueCount(int(info.names.size()), columns.size());
    } else {
        ExprContext context;
        // VALUES makes a single row, so a constant serves as its key: NEXTVAL written twice in the
        // list yields the same number both times.
        context.sequenceRowKey = QStringLiteral("0");
        values =
            QStringLiteral("VALUES (") + insertValues(target, columns, statement, context) + u')';
    }
    return finish(insertInto(target, columns) + values + returningClause(statement));
}

QStringList SqlitePrinter::insertColumns(const Source &target, const Statement &statement)
{
    // Without a column list the values go to all columns of the table in the table's order. The
    // result is what insertValues() and storedRows() match by position, so its order must not be
    // changed.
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
QString SqlitePrinter::insertValues(const Source &target, const QStringList &columns,
                                    const Statement &statement, const ExprContext &base)
{
    QStringList printed;
    for (const auto &value : statement.values) {
        // A fresh copy of the base for each value, so that what one value reports does not show up
        // in the next.
        ExprContext context = base;
        context.aggregatesAllowed = false;
        const PrintedExpr printedValue = print(*value, context);
        // The number of values printed so far is the index of the current one. value() gives a
        // default name past the end of the list instead of asserting, so a surplus value finds no
        // column, is printed as it is, and the count check below then reports the statement.
        const int column = target.columns.indexOf(columns.value(printed.size()));
        printed.append(column < 0 ? printedValue.sql : storedAs(target, column, printedValue));
    }
    OracleRules::checkValueCount(int(printed.size()), columns.size());
    return printed.join(QLatin1String(", "));
}

QString SqlitePrinter::insertInto(const Source &target, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted.append(quoteIdentifier(column));
    // Ends in a blank so that VALUES, SELECT or a WITH clause can follow directly.
    return QStringLiteral("INSERT INTO ") + tableSql(target) + QLatin1String(" (") +
           quoted.join(QLatin1String(", ")) + QLatin1String(") ");
}

QString SqlitePrinter::tableSql(const Source &target)
{
    return quoteIdentifier(sqliteTableName(target.schema.name, target.table.name));
}

// The rows of INSERT ... SELECT as their columns take them, through the same conversions and
// checks as the values of INSERT ... VALUES; the query alone when no column needs any.
QString SqlitePrinter::storedRows(const Source &target, const QStringList &columns,
                                  const QueryInfo &query)
{
    // Names the query's columns by position, since its own names may repeat. For two columns, the
    // second going into a date column from text, the result is WITH "korva$rows" ("korva$v1",
    // "korva$v2") AS (query) SELECT "korva$v1", ora_to_date("korva$v2") FROM "korva$rows".
    QStringList names;
    QStringList stored;
    bool converted = false;
    for (qsizetype i = 0; i < query.names.size() && i < columns.size(); ++i) {
        const QString name = quoteIdentifier(QStringLiteral("korva$v%1").arg(i + 1));
        const int column = target.columns.indexOf(columns[i]);
        // What the query computed may be a wide number.
        const ColumnType type = query.types[std::size_t(i)];
        // A number is passed on as of unknown type because storedAs() leaves a narrow number alone
        // but sends an unknown value for a number column through ora_fit_number().
        const PrintedExpr value{name, type == ColumnType::Number ? ColumnType::Unknown : type};
        names.append(name);
        stored.append(column < 0 ? name : storedAs(target, column, value));
        // storedAs() returns the bare name when the column needs nothing, so a differing text is
        // the sign of a conversion.
        converted = converted || stored.back() != name;
    }
    // With unequal counts the list of names would not cover the query's columns, so the query goes
    // back unwrapped; insertStep() checks the counts right after and raises the error.
    if (!converted || query.names.size() != columns.size())
        return query.sql;
    const QString rows = quoteIdentifier(QStringLiteral("korva$rows"));
    return QStringLiteral("WITH ") + rows + QLatin1String(" (") + names.join(QLatin1String(", ")) +
           QLatin1String(") AS (") + query.sql + QLatin1String(") SELECT ") +
           stored.join(QLatin1String(", ")) + QLatin1String(" FROM ") + rows;
}

// A text written into a date column is read in the session's date format, as Oracle reads it;
// a text longer than its column is refused (ORA-12899).
QString SqlitePrinter::storedAs(const Source &target, int column, const PrintedExpr &value)
{
    // Decides by the column's type first and the value's second. A value known to be a narrow
    // number enters a number column unchanged; text, a bind or anything of unknown type is
    // converted, except a plain NULL, which needs no call.
    const ColumnType type = target.types[column];
    const bool maybeWide = value.mayBeWide() ||
                           ((value.type == ColumnType::Text || value.type == ColumnType::Unknown) &&
                            value.sql != QLatin1String("NULL"));
    if (type == ColumnType::Number && maybeWide)
        return QStringLiteral("ora_fit_number(") + value.sql + u')';
    // Text and unknown values are read as dates. Dates pass unchanged, and so do numbers, which
    // this conversion leaves out.
    if (type == ColumnType::Date && value.type != ColumnType::Date &&
        value.type != ColumnType::Number)
        return QStringLiteral("ora_to_date(") + value.sql + u')';
    // A source without length data has an empty list, so the index is used only when there is
    // something to index. A column without a limit gives an empty value too, and its text is
    // stored as it is.
    const std::optional<int> length =
        target.lengths.empty() ? std::nullopt : target.lengths[column];
    if (type != ColumnType::Text || !length)
        return value.sql;
    // The full name, "SCHEMA"."TABLE"."COLUMN", is handed to the function as a text literal and
    // not as an identifier, hence the quotes put in by hand and quoteLiteral() around the whole.
    const QString name = u'"' + target.schema.name + QLatin1String("\".\"") + target.table.name +
                         QLatin1String("\".\"") + target.columns[column] + u'"';
    return QStringLiteral("ora_fit_column(") + BuiltinFunctions::asText(value) +
           QLatin1String(", ") + QString::number(*length) + QLatin1String(", ") +
           quoteLiteral(name) + u')';
}

SqliteStep SqlitePrinter::callStep(const Statement &statement)
{
    const std::vector<Identifier> &parts = statement.routine;
    // Arguments are printed without a scope, as a call has no FROM whose columns they could name.
    // The procedure itself runs as a SELECT of a function, whose result matters less than its
    // effect.
    QStringList arguments;
    for (const auto &argument : statement.arguments) {
        ExprContext context;
        arguments.append(print(*argument, context).sql);
    }
    // Oracle's own procedure that ends the block with a user's error.
    const bool raise = parts.size() == 1 && !parts[0].quoted &&
                       parts[0].name == QLatin1String("RAISE_APPLICATION_ERROR");
    // Recognised only as a single unquoted name; a quoted or qualified one is looked up as a
    // stored routine. Two or three arguments are accepted, and the first two go to the runtime
    // function.
    if (raise) {
        OracleRules::checkArguments(int(arguments.size()), 2, 3);
        return finish(QStringLiteral("SELECT ora_raise_application_error(") +
                      arguments.mid(0, 2).join(QLatin1String(", ")) + u')');
    }
    const std::optional<NameResolver::Resolved> routine =
        m_resolver.resolveRoutine(parts, int(statement.arguments.size()), false);
    return finish(QStringLiteral("SELECT ") + routine->routine + u'(' +
                  arguments.join(QLatin1String(", ")) + u')');
}

// MERGE ----------------------------------------------------------------------------------------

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
    // The target is source 1 because appendMerge() adds the merge's source first. Comparing the
    // scope's address as well keeps out a column that resolves in some other scope. A column read
    // twice is listed twice, which does no harm as the list is only searched.
    if (expr.kind == Expr::Kind::Name && !isSequenceValue(expr.parts)) {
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

// Oracle evaluates the source and its matches first: they are kept in a temporary table that
// the UPDATE, the DELETE and the INSERT then read, so that none of them sees another's rows.
void SqlitePrinter::appendMerge(const Statement &statement, std::vector<SqliteStep> &steps)
{
    // The steps depend on their order: the kept rows are written before the target changes, the
    // check for unstable rows comes before the UPDATE, the DELETE needs the updated values, and
    // the last step exists for its count of changes.
    const MergeClauses &merge = statement.merge;
    QueryScope joined(nullptr);
    // Source first, target second: targetColumnsRead(), checkOnColumnsKept() and mergeSourceStep()
    // rely on the indexes 0 and 1.
    addSource(joined, merge.source, false);
    addSource(joined, statement.target, false);
    checkOnColumnsKept(statement, joined);
    const Source &target = joined.sources()[1];
    // A write before any read takes the file's write lock: another session's change between
    // the reading of the source and the UPDATE would otherwise make the UPDATE fail as busy.
    steps.push_back(
        finish(QStringLiteral("DELETE FROM ") + tableSql(target) + QLatin1String(" WHERE 0")));
    // No step drops the table at the end, so a MERGE run earlier on the same connection may have
    // left one; the CREATE would then fail.
    steps.push_back(finish(QStringLiteral("DROP TABLE IF EXISTS ") + mergeRows));
    steps.push_back(mergeSourceStep(statement, joined));
    // A copy of the source that keeps its alias and columns but reads from the temporary table.
    // Expressions of the later clauses therefore resolve and print as if they still read the
    // original source.
    Source kept = joined.sources()[0];
    kept.fromSql = mergeRows + QLatin1String(" AS ") + quoteIdentifier(kept.printedAlias);
    const QString rows = quoteIdentifier(kept.printedAlias) + u'.';
    // Collects, per clause, the condition of the rows it changes. The last step joins them by OR
    // and sets a column to itself, so that SQLite's count of changed rows is the merge's: 3 rows
    // updated and 2 inserted give 5. A row then removed by DELETE WHERE still counts once, as
    // updated.
    QStringList merged;
    // The check groups the rows to be updated by target rowid and keeps groups of more than one.
    // Source rows 5 and 5 matching one target row make a group of 2, and ora_unstable_rows(2) is
    // called; without such a group the query has no row and the function does not run.
    if (merge.matched) {
        // ORA-30926 when one target row would take the values of two source rows.
        steps.push_back(finish(QStringLiteral("SELECT ora_unstable_rows(count(*)) FROM ") +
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
        // Comes after the UPDATE and DELETE but cannot be affected by them: which source rows had
        // no partner was fixed when the temporary table was filled.
        steps.push_back(mergeInsertStep(statement, kept, target));
        merged.append(mergeTarget + QLatin1String(" IS NULL AND ") + mergeInserts +
                      QLatin1String(" = 1"));
    }
    // Its changes are the last step's: as many as the rows updated and inserted.
    steps.push_back(finish(QStringLiteral("UPDATE ") + mergeRows + QLatin1String(" SET ") +
                           mergeUpdates + QLatin1String(" = ") + mergeUpdates +
                           QLatin1String(" WHERE (") + merged.join(QLatin1String(") OR (")) +
                           u')'));
}

void SqlitePrinter::checkOnColumnsKept(const Statement &statement, const QueryScope &joined) const
{
    QStringList read;
    targetColumnsRead(*statement.merge.on, m_resolver, joined, read);
    for (const Assignment &assignment : statement.assignments) {
        // Brings both forms of assignment down to one list, so that SET (id, x) = (SELECT ...) is
        // checked like SET id = ... With ON (t.id = s.id), either of them raises ORA-38104 for ID.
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

SqliteStep SqlitePrinter::mergeSourceStep(const Statement &statement, const QueryScope &joined)
{
    const MergeClauses &merge = statement.merge;
    // Turns a clause's WHERE into a stored flag. A clause without one takes all its rows, hence
    // the constant 1. The CASE makes a NULL condition a 0, so a row whose condition is unknown is
    // left out, as a WHERE would do.
    const auto printed = [&](const std::unique_ptr<Expr> &condition) -> QString {
        if (!condition)
            return QStringLiteral("1");
        ExprContext context;
        context.scope = &joined;
        context.aggregatesAllowed = false;
        return QStringLiteral("CASE WHEN ") + print(*condition, context).sql +
               QLatin1String(" THEN 1 ELSE 0 END");
    };
    ExprContext on;
    on.scope = &joined;
    on.aggregatesAllowed = false;
    const QString condition = print(*merge.on, on).sql;
    const Source &source = joined.sources()[0];
    const Source &target = joined.sources()[1];
    // The LEFT JOIN keeps source rows without a partner, and their target rowid is then NULL; this
    // is what later separates the matched from the not matched. Both flags are computed for all
    // rows, so each later step has to test the rowid as well as its flag. The source's columns are
    // copied under their own names, which lets the later steps find them.
    return finish(QStringLiteral("CREATE TEMP TABLE ") + mergeRows + QLatin1String(" AS SELECT ") +
                  quoteIdentifier(source.printedAlias) + QLatin1String(".*, ") +
                  quoteIdentifier(target.printedAlias) + QLatin1String(".rowid AS ") + mergeTarget +
                  QLatin1String(", ") + printed(merge.updateWhere) + QLatin1String(" AS ") +
                  mergeUpdates + QLatin1String(", ") + printed(merge.insertWhere) +
                  QLatin1String(" AS ") + mergeInserts + QLatin1String(" FROM ") + source.fromSql +
                  QLatin1String(" LEFT JOIN ") + target.fromSql + QLatin1String(" ON ") +
                  condition);
}

SqliteStep SqlitePrinter::mergeUpdateStep(const Statement &statement, const Source &kept,
                                          const Source &target)
{
    // Both sides are in scope since SET may read the old values of the target as well as the
    // source. The rows are paired by the kept rowid and not by the ON condition, which is thus
    // evaluated only once, before any change.
    QueryScope scope(nullptr);
    scope.sources() = {kept, target};
    const QString rows = quoteIdentifier(kept.printedAlias) + u'.';
    return finish(QStringLiteral("UPDATE ") + target.fromSql + QLatin1String(" SET ") +
                  setList(statement, scope, target) + QLatin1String(" FROM ") + kept.fromSql +
                  QLatin1String(" WHERE ") + rows + mergeTarget + QLatin1String(" = ") +
                  quoteIdentifier(target.printedAlias) + QLatin1String(".rowid AND ") + rows +
                  mergeUpdates + QLatin1String(" = 1"));
}

// DELETE WHERE reads the rows as the UPDATE left them, and takes only those it updated.
SqliteStep SqlitePrinter::mergeDeleteStep(const Statement &statement, const Source &kept,
                                          const Source &target)
{
    QueryScope scope(nullptr);
    scope.sources() = {kept, target};
    ExprContext context;
    context.scope = &scope;
    context.aggregatesAllowed = false;
    const QString condition = print(*statement.merge.deleteWhere, context).sql;
    const QString rows = quoteIdentifier(kept.printedAlias) + u'.';
    // SQLite's DELETE takes no join, so the rowids are collected in a sub-query that joins target
    // and kept rows. The flag for the update is tested again there because a matched row that the
    // UPDATE's WHERE passed over must not be deleted.
    const QString targetRowid = quoteIdentifier(target.printedAlias) + QLatin1String(".rowid");
    return finish(QStringLiteral("DELETE FROM ") + tableSql(target) +
                  QLatin1String(" WHERE rowid IN (SELECT ") + targetRowid +
                  QLatin1String(" FROM ") + target.fromSql + QLatin1String(" JOIN ") +
                  kept.fromSql + QLatin1String(" ON ") + rows + mergeTarget + QLatin1String(" = ") +
                  targetRowid + QLatin1String(" AND ") + rows + mergeUpdates +
                  QLatin1String(" = 1 WHERE ") + condition + u')');
}

// The INSERT reads the source rows alone: Oracle's VALUES cannot name the target.
SqliteStep SqlitePrinter::mergeInsertStep(const Statement &statement, const Source &kept,
                                          const Source &target)
{
    QueryScope scope(nullptr);
    // With the kept source alone in scope, a value that names a column of the target does not
    // resolve to it.
    scope.sources() = {kept};
    ExprContext context;
    context.scope = &scope;
    // Each kept row has a rowid of its own, so a NEXTVAL in the VALUES gives one number per
    // inserted row, even when used for two columns.
    context.sequenceRowKey = quoteIdentifier(kept.printedAlias) + QLatin1String(".rowid");
    const QStringList columns = insertColumns(target, statement);
    const QString rows = quoteIdentifier(kept.printedAlias) + u'.';
    return finish(insertInto(target, columns) + QLatin1String("SELECT ") +
                  insertValues(target, columns, statement, context) + QLatin1String(" FROM ") +
                  kept.fromSql + QLatin1String(" WHERE ") + rows + mergeTarget +
                  QLatin1String(" IS NULL AND ") + rows + mergeInserts + QLatin1String(" = 1"));
}

// Queries --------------------------------------------------------------------------------------

// The WITH of a query is seen by its own blocks and the sub-queries in them.
SqlitePrinter::QueryInfo SqlitePrinter::printQuery(const Query &query, const QueryScope *parent,
                                                   bool wantOrdinal)
{
    // The list of WITH tables works as a stack: its size is noted, this query's tables are pushed,
    // and the list is cut back when the blocks are printed. The tables must be pushed before the
    // blocks, whose FROM looks them up, and an enclosing query's tables stay visible below them.
    const std::size_t outerTables = m_commonTables.size();
    const QString with = commonTables(query, parent);
    QueryInfo info = query.blocks.size() > 1 ? printCompound(query, parent, wantOrdinal)
                                             : printSingle(query, parent, wantOrdinal);
    m_commonTables.resize(outerTables);
    info.sql.prepend(with);
    return info;
}

QString SqlitePrinter::commonTables(const Query &query, const QueryScope *parent)
{
    QStringList tables;
    for (const CommonTable &table : query.with) {
        // Each table gets a generated name of its own, so a nested WITH that reuses an Oracle name
        // does not hide the outer one in SQLite's text. It joins the list only at the end of the
        // loop: its query can read the tables written before it, but not itself.
        CommonTableInfo named{table.name, QStringLiteral("korva$w%1").arg(++m_derivedCount),
                              printQuery(*table.query, parent, false)};
        // A column list replaces the names the query gives, so WITH w (a, b) AS (SELECT x, y ...)
        // is read by A and B. The types stay those of the query.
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
            // Both names of a pair would stand in the column list written below and could not be
            // told apart by a reader of the table.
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

const SqlitePrinter::CommonTableInfo *SqlitePrinter::commonTable(const TableRef &ref) const
{
    // An inline view has no name to look up, and a name with a schema always means a real table.
    if (ref.derived || !ref.schema.name.isEmpty())
        return nullptr;
    // Searches from the end, so the innermost WITH hides an outer one of the same name. The
    // pointer leads into m_commonTables and is good only until that list changes; addSource()
    // copies what it needs at once.
    const auto found = std::find_if(
        m_commonTables.rbegin(), m_commonTables.rend(),
        [&](const CommonTableInfo &table) { return table.name.name == ref.table.name; });
    return found == m_commonTables.rend() ? nullptr : &*found;
}

SqlitePrinter::QueryInfo SqlitePrinter::printSingle(const Query &query, const QueryScope *parent,
                                                    bool wantOrdinal)
{
    // The block becomes the one where sequences are allowed only if its rows are the query's rows.
    // With DISTINCT, GROUP BY or ORDER BY it does not, its select list gets no row key, and
    // printSequence() raises ORA-02287.
    const SelectBlock &block = *query.blocks.front();
    // Oracle numbers the rows a query gives, not those it sorts, groups or merges.
    if (&query == m_sequenceQuery && query.orderBy.empty() && !block.distinct &&
        block.groupBy.empty())
        m_sequenceBlock = &block;
    // With DISTINCT the block is not asked for an ordinal: a row number among its columns would
    // make all rows differ. Such a query gets the ordinal wrapped around it further down.
    QueryInfo info = printBlock(block, parent, query.orderBy, wantOrdinal && !block.distinct);
    // Added before the wrapping, so an ordinal put around the query counts the rows the limits
    // have left.
    info.sql += rowLimits(query);
    if (wantOrdinal && !query.orderBy.empty() && !info.hasOrdinal)
        addOrdinal(info);
    return info;
}

// ROWNUM over an ordered query counts the rows in the order the query gives them.
void SqlitePrinter::addOrdinal(QueryInfo &info)
{
    // Needs the order positions and directions that printing the ORDER BY has filled in, so it can
    // run only after that.
    info.sql = RownumRewriter::withOrdinal(
        {info.sql, info.names, info.orderPositions, info.orderDirections});
    info.hasOrdinal = true;
}

// OFFSET and FETCH FIRST as SQLite's LIMIT; a negative count keeps no rows, as in Oracle.
QString SqlitePrinter::rowLimits(const Query &query)
{
    if (!query.offset && !query.fetch)
        return {};
    // Printed without a scope: a row count cannot depend on a column.
    const auto count = [this](const Expr &expr) -> QString {
        ExprContext context;
        context.aggregatesAllowed = false;
        return QStringLiteral("ora_rownum_limit(") + print(expr, context).sql +
               QLatin1String(", 0)");
    };
    // SQLite has no OFFSET without a LIMIT, and a LIMIT of -1 means none. OFFSET 20 ROWS alone
    // gives LIMIT -1 OFFSET ora_rownum_limit(20, 0).
    QString sql =
        QStringLiteral(" LIMIT ") + (query.fetch ? count(*query.fetch) : QStringLiteral("-1"));
    if (query.offset)
        sql += QLatin1String(" OFFSET ") + count(*query.offset);
    return sql;
}

SqlitePrinter::QueryInfo SqlitePrinter::printCompound(const Query &query, const QueryScope *parent,
                                                      bool wantOrdinal)
{
    QueryInfo info;
    const std::vector<OrderItem> noOrder;
    for (std::size_t i = 0; i < query.blocks.size(); ++i) {
        // The branches are printed without an order, as the ORDER BY belongs to the compound and
        // is written after its last branch.
        QueryInfo branch = printBlock(*query.blocks[i], parent, noOrder, false);
        // The first branch supplies the column names, and the later ones only add their text,
        // types and widths.
        if (i == 0) {
            info = branch;
            continue;
        }
        OracleRules::checkCompoundWidth(info.names.size(), branch.names.size());
        // A column is wide as soon as one branch may give a wide number, and a branch that selects
        // NULL takes the type of the others. Later branches are compared with the merged type, so
        // NULL, a number and a text in one column are caught at the third branch.
        for (std::size_t c = 0; c < info.types.size(); ++c) {
            OracleRules::checkSameType(info.types[c], branch.types[c], 1790);
            info.types[c] = mergedType(info.types[c], branch.types[c]);
            info.wide[c] = info.wide[c] || branch.wide[c];
        }
        // Operator i - 1 stands between branches i - 1 and i, so there is one fewer of them than
        // of branches.
        info.sql += u' ' + sqliteSetOperator(query.setOperators[int(i - 1)]) + u' ' + branch.sql;
    }
    // The first branch may give a single row on its own, but the compound can add more, so print()
    // has to guard a scalar sub-query again.
    info.singleRow = false;
    QStringList keys;
    QStringList exactKeys;
    bool wideKey = false;
    for (const OrderItem &item : query.orderBy) {
        // Position 0 stands for not found. indexOf() gives -1 for an unknown name, which becomes
        // 0, and an expression that is neither number nor name leaves it at 0;
        // checkOrderPosition() gets it before it is used as an index.
        int position = 0;
        const Expr &expr = *item.expr;
        if (expr.kind == Expr::Kind::Number) {
            position = expr.text.toInt();
        } else if (expr.kind == Expr::Kind::Name) {
            position = int(info.names.indexOf(expr.parts.back().name)) + 1;
        }
        OracleRules::checkOrderPosition(position, int(info.names.size()));
        info.orderPositions.push_back(position);
        info.orderDirections.append(orderSuffix(item));
        keys.append(QString::number(position) + orderSuffix(item));
        // Two lists are built side by side, plain positions and exact keys, since only after the
        // last item is it known whether a wide column needs the outer sort.
        const bool wide = info.wide[std::size_t(position - 1)];
        wideKey = wideKey || wide;
        exactKeys.append((wide ? sortKey(quoteIdentifier(info.names[position - 1]))
                               : QString::number(position)) +
                         orderSuffix(item));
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

QString SqlitePrinter::orderSuffix(const OrderItem &item)
{
    // The place of the nulls is always written out because the defaults are opposite: Oracle puts
    // them last in ascending order and first in descending, SQLite treats them as the smallest
    // value. A plain a DESC gives DESC NULLS FIRST, a plain a gives ASC NULLS LAST.
    bool nullsFirst = item.descending;
    if (item.nulls != OrderItem::Nulls::Default)
        nullsFirst = item.nulls == OrderItem::Nulls::First;
    return QLatin1String(item.descending ? " DESC" : " ASC") +
           QLatin1String(nullsFirst ? " NULLS FIRST" : " NULLS LAST");
}

SqlitePrinter::QueryInfo SqlitePrinter::printBlock(const SelectBlock &block,
                                                   const QueryScope *parent,
                                                   const std::vector<OrderItem> &orderBy,
                                                   bool wantOrdinal)
{
    // The steps feed each other: sources first, then the WHERE split into ROWNUM limits and
    // filters, then the select list, whose findings decide the checks for grouping, and at last
    // the order and the limit, which refer to the finished outputs.
    QueryScope scope(parent);
    // Only a block with one source asks it for an ordinal. ROWNUM over an ordered sub-query
    // follows that query's order, while a join of several sources has no single order to follow.
    const bool usesRownum = RownumRewriter::blockUsesRownum(block, orderBy);
    for (const TableRef &ref : block.from)
        addSource(scope, ref, usesRownum && block.from.size() == 1);

    ExprContext base;
    base.scope = &scope;
    BlockParts parts;
    std::vector<const Expr *> conjuncts;
    splitConjuncts(block.where.get(), conjuncts);
    std::vector<const Expr *> filters;
    // Splits the conditions: ROWNUM limits go to the LIMIT, and filters receives the rest for the
    // WHERE.
    parts.limit = separateRownumLimits(conjuncts, base, filters);
    parts.from = fromAndWhere(block, scope, filters, base, parts.where);

    // Set only after the FROM and WHERE are printed. Until then the text is unset, and printName()
    // refuses a ROWNUM it meets there that was not taken out as a limit.
    base.rownumSql = rownumFor(scope);
    std::vector<Output> outputs;
    selectList(block, scope, base, outputs);
    // Runs after the select list, which is what reports ROWNUM and group functions in base.
    OracleRules::checkRownumNotGrouped(base.usedRownum,
                                       !block.groupBy.empty() || base.sawAggregate || block.having);

    QueryInfo info;
    for (const Output &output : outputs) {
        parts.items.append(output.sql + QLatin1String(" AS ") + quoteIdentifier(output.name));
        info.names.append(output.name);
        info.types.push_back(output.type);
        info.wide.push_back(PrintedExpr{output.sql, output.type}.mayBeWide());
    }
    groupingClauses(block, base, parts);
    checkGrouping(block, outputs, base, parts);
    info.singleRow = (parts.groups.isEmpty() && base.sawAggregate) || parts.limit == u'1' ||
                     (block.from.size() == 1 && !scope.sources().front().isTable &&
                      !block.from.front().derived && !block.where);
    // The order has to be printed before limitClause(), which may move the sort keys outside the
    // limited rows.
    orderClause(orderBy, base, outputs, wantOrdinal, info, parts);
    if (!parts.limit.isEmpty())
        limitClause(block, scope, base, info, parts);
    info.sql = blockSql(block, parts);
    return info;
}

QString SqlitePrinter::separateRownumLimits(const std::vector<const Expr *> &conjuncts,
                                            ExprContext &base, std::vector<const Expr *> &filters)
{
    // WHERE a = 1 AND ROWNUM <= 10 leaves a = 1 as a filter and makes the other condition a limit
    // of 10. Several limits in one WHERE are combined, because they all hold at once. The bound is
    // printed without ROWNUM or group functions in it.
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
        const QString bound = print(*rows->bound, inner).sql;
        limit = RownumRewriter::bothLimits(limit, RownumRewriter::limitSql(*rows, bound));
    }
    return limit;
}

QString SqlitePrinter::fromAndWhere(const SelectBlock &block, QueryScope &scope,
                                    const std::vector<const Expr *> &filters, ExprContext &base,
                                    QStringList &where)
{
    // One join keyword is enough to treat the whole FROM as ANSI. The first source counts as
    // comma-joined, so a lone table goes the other way.
    const bool ansi = std::any_of(block.from.begin(), block.from.end(), [](const TableRef &ref) {
        return ref.join != TableRef::Join::Comma;
    });
    if (!ansi)
        return plannedFrom(scope, filters, base, where);
    // Has to come before the filters: it decides which side an unqualified USING column stands
    // for, and the filters are printed by that.
    const QStringList usingConditions = joinUsingColumns(block, scope);
    for (const Expr *filter : filters) {
        ExprContext context = base;
        // The code to raise when a (+) is met: Oracle does not allow it together with ANSI joins.
        context.markerError = 25156;
        context.aggregatesAllowed = false;
        where.append(print(*filter, context).sql);
    }
    return ansiFrom(block, scope, base, usingConditions);
}

void SqlitePrinter::groupingClauses(const SelectBlock &block, const ExprContext &base,
                                    BlockParts &parts)
{
    // ROWNUM is unavailable in GROUP BY and HAVING. The contexts are copies that are not merged
    // back, so a group function in HAVING alone does not mark base; printBlock() tests
    // block.having for that.
    ExprContext plain = base;
    plain.rownumSql.clear();
    for (const auto &group : block.groupBy) {
        ExprContext grouping = plain;
        grouping.aggregatesAllowed = false;
        parts.groups.append(print(*group, grouping).sql);
    }
    if (block.having) {
        ExprContext having = plain;
        having.windowsAllowed = false;
        parts.having = print(*block.having, having).sql;
    }
}

// In a grouped block every value outside group functions must be one of the GROUP BY
// expressions or be made of them.
void SqlitePrinter::checkGrouping(const SelectBlock &block, const std::vector<Output> &outputs,
                                  const ExprContext &base, const BlockParts &parts)
{
    // A block that neither groups nor aggregates has nothing to check.
    if (parts.groups.isEmpty() && !base.sawAggregate)
        return;
    // Works on printed text: an output is compared with the printed GROUP BY expressions, and the
    // bare columns noted while it was printed are the values it uses outside group functions. Both
    // sides come from the same printer, so TRUNC(d) in the list and in GROUP BY read alike.
    for (const Output &output : outputs)
        OracleRules::checkGroupedValue(output.sql, output.bareColumns, parts.groups,
                                       !block.groupBy.empty());
}

// Keys that are select-list columns are written as positions: an alias of a constant such as 2
// would otherwise read as a position itself. A window has no positions, so it gets expressions.
void SqlitePrinter::orderClause(const std::vector<OrderItem> &orderBy, const ExprContext &base,
                                const std::vector<Output> &outputs, bool wantOrdinal,
                                QueryInfo &info, BlockParts &parts)
{
    QStringList windowKeys;
    ExprContext ordering = base;
    // A key may name an alias of the select list, so the finished outputs go along with the
    // context.
    ordering.outputs = &outputs;
    for (const OrderItem &item : orderBy) {
        // Counts from 1; 0 means that the key is no column of the select list.
        int position = 0;
        const PrintedExpr printed = orderKey(item, ordering, outputs, position);
        // SQLite sorts every REAL before any TEXT: numbers wider than a REAL sort by their key.
        const bool wide = printed.mayBeWide();
        // A wide number needs its sort key even when it is a select-list column, so it loses its
        // position and is written as an expression. ORDER BY 2 on a wide second column gives
        // ora_sort_key(...) and not 2.
        const QString key = wide ? sortKey(printed.sql) : printed.sql;
        windowKeys.append(key + orderSuffix(item));
        parts.keys.append((position > 0 && !wide ? QString::number(position) : key) +
                          orderSuffix(item));
        // Kept in step with the directions, one entry per key: addOrdinal() and limitClause() read
        // the two lists together.
        info.orderPositions.push_back(position);
        info.orderDirections.append(orderSuffix(item));
    }
    // A window cannot order by another window: an ordinal over ROWNUM is added around the query.
    if (wantOrdinal && !windowKeys.isEmpty() && !ordering.usedRownum) {
        // The row number repeats the block's own order inside the window, which lets an enclosing
        // query read ROWNUM from a column. ORDER BY a DESC gives ROW_NUMBER() OVER (ORDER BY ...
        // DESC NULLS FIRST).
        parts.items.append(QStringLiteral("ROW_NUMBER() OVER (ORDER BY ") +
                           windowKeys.join(QLatin1String(", ")) + QLatin1String(") AS ") +
                           quoteIdentifier(RownumRewriter::ordinalColumn));
        info.hasOrdinal = true;
    }
}

// ROWNUM picks its rows before the block's ORDER BY sorts them: the sort goes around the LIMIT.
void SqlitePrinter::limitClause(const SelectBlock &block, const QueryScope &scope,
                                const ExprContext &base, const QueryInfo &info, BlockParts &parts)
{
    // Grouping, DISTINCT and group functions work on the rows ROWNUM has let through, so the limit
    // must act before them.
    const bool grouped =
        !parts.groups.isEmpty() || block.distinct || base.sawAggregate || !parts.having.isEmpty();
    const bool singleSource = scope.sources().size() == 1 && block.from.size() == 1;
    RownumRewriter::checkLimitedBlock(grouped, singleSource);
    if (grouped) {
        const Source &source = scope.sources().front();
        // The WHERE and the limit move into a sub-select in place of the source, so SELECT
        // count(*) FROM t WHERE a = 1 AND ROWNUM <= 5 counts at most 5 rows. Both are then
        // cleared, or blockSql() would apply them a second time outside.
        parts.from = RownumRewriter::limitedSource(
            source.fromSql, quoteIdentifier(source.printedAlias), parts.where, parts.limit);
        parts.where.clear();
        parts.limit.clear();
        return;
    }
    parts.sortAfterLimit =
        RownumRewriter::sortAfterLimit(info.orderPositions, info.orderDirections);
    // The keys must not stay inside, where they would sort before the LIMIT picks its rows. They
    // have already been turned into positions for the outer sort.
    parts.keys.clear();
    // When the source is itself an ordered query, the inner rows are sorted by its ordinal, so the
    // LIMIT takes the first rows of that order. This is what makes the familiar ROWNUM over a
    // sorted sub-query give the top rows.
    if (scope.sources().size() == 1 && scope.sources().front().hasOrdinal)
        parts.keys.append(columnSql(scope.sources().front(), RownumRewriter::ordinalColumn));
}

QString SqlitePrinter::blockSql(const SelectBlock &block, const BlockParts &parts)
{
    QString sql = QStringLiteral("SELECT ");
    if (block.distinct)
        sql += QLatin1String("DISTINCT ");
    // Comments go back right after SELECT. One that ends in a newline keeps it, or a -- comment
    // would swallow the rest of the statement; the others get a blank to part them from the next
    // word.
    for (const QString &comment : block.comments)
        sql +=
            sanitizedComment(comment) + (comment.endsWith(u'\n') ? QString() : QStringLiteral(" "));
    sql += parts.items.join(QLatin1String(", ")) + QLatin1String(" FROM ") + parts.from;
    if (!parts.where.isEmpty())
        sql += QLatin1String(" WHERE ") + parts.where.join(QLatin1String(" AND "));
    if (!parts.groups.isEmpty())
        sql += QLatin1String(" GROUP BY ") + parts.groups.join(QLatin1String(", "));
    if (!parts.having.isEmpty())
        sql += QLatin1String(" HAVING ") + parts.having;
    if (!parts.keys.isEmpty())
        sql += QLatin1String(" ORDER BY ") + parts.keys.join(QLatin1String(", "));
    // The limit is the last thing written, since sortAfterLimit puts a further sort around the
    // text built so far.
    if (!parts.limit.isEmpty())
        sql = RownumRewriter::limitedRows(sql + QLatin1String(" LIMIT ") + parts.limit,
                                          parts.sortAfterLimit);
    return sql;
}

QString SqlitePrinter::rownumFor(const QueryScope &scope) const
{
    // An ordinal counts only when its source stands alone; otherwise ROWNUM has no prepared column
    // to read.
    const auto &sources = scope.sources();
    if (sources.size() == 1 && sources.front().hasOrdinal)
        return RownumRewriter::rownumValue(
            columnSql(sources.front(), RownumRewriter::ordinalColumn));
    return RownumRewriter::rownumValue(QString());
}

void SqlitePrinter::addSource(QueryScope &scope, const TableRef &ref, bool wantOrdinal)
{
    // The three cases are tried in the order Oracle looks up a name: a WITH table hides a real
    // one, an inline view brings its own query, and the rest are tables for the resolver. Each
    // case must set the printed alias and the FROM text, which the code after them relies on.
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
        // Printed with the parent of this scope and not the scope itself, so an inline view cannot
        // see the sources next to it in the FROM.
        const QueryInfo info = printQuery(*ref.derived, scope.parent(), wantOrdinal);
        source.columns = info.names;
        source.types = info.types;
        source.wide = info.wide;
        source.hasOrdinal = info.hasOrdinal;
        source.printedAlias =
            uniqueAlias(scope, ref.hasAlias ? ref.alias.name
                                            : QStringLiteral("korva$d%1").arg(++m_derivedCount));
        source.fromSql =
            u'(' + info.sql + QLatin1String(") AS ") + quoteIdentifier(source.printedAlias);
    } else {
        // What is no stored table is Oracle's one-row DUAL, written as a sub-select of a single
        // column.
        source = m_resolver.tableSource(ref);
        source.printedAlias = uniqueAlias(scope, ref.hasAlias ? ref.alias.name : source.name.name);
        source.fromSql =
            (source.isTable
                 ? quoteIdentifier(sqliteTableName(source.schema.name, source.table.name))
                 : QStringLiteral("(SELECT 'X' AS \"DUMMY\")")) +
            QLatin1String(" AS ") + quoteIdentifier(source.printedAlias);
    }
    // From here on the alias is the name by which columns are qualified. The printed alias may
    // differ from it, as uniqueAlias() can add a number.
    if (ref.hasAlias) {
        source.name = ref.alias;
        source.hasAlias = true;
    }
    scope.sources().push_back(std::move(source));
}

QString SqlitePrinter::uniqueAlias(const QueryScope &scope, const QString &base)
{
    // A second source called T becomes T#2 and a third T#3, so the printed text stays unambiguous
    // even where a statement repeats a name.
    QString alias = base;
    for (int n = 2; scope.aliasInUse(alias); ++n)
        alias = base + u'#' + QString::number(n);
    return alias;
}

QString SqlitePrinter::plannedFrom(QueryScope &scope, const std::vector<const Expr *> &conjuncts,
                                   ExprContext &base, QStringList &where)
{
    // Turns Oracle's (+) into joins. For WHERE a.id = b.id(+) AND a.x = 1, printing the first
    // condition marks b and notes references to both sources, so it goes to the planner as a join
    // condition; the second marks nothing and stays in the WHERE.
    OuterJoinPlanner planner(int(scope.sources().size()));
    for (const Expr *conjunct : conjuncts) {
        // A new context per condition, because the marks and references must belong to that
        // condition alone. A marker code of 0 means that (+) is allowed here.
        ExprContext context = base;
        context.markerError = 0;
        context.aggregatesAllowed = false;
        const QString sql = print(*conjunct, context).sql;
        OracleRules::checkOuterJoinedTables(context.marked.size());
        if (context.marked.empty())
            where.append(sql);
        else
            planner.addJoinCondition(*context.marked.begin(), context.references, sql);
    }
    QString from;
    // Sources come in the planner's order, which need not be the written one: a LEFT JOIN has to
    // follow the sources its ON refers to. The step's index still points into the scope, whose
    // order does not change.
    for (const OuterJoinPlanner::Step &step : planner.plan()) {
        const Source &source = scope.sources()[step.source];
        if (from.isEmpty())
            from = source.fromSql;
        else if (step.leftJoin)
            from += QLatin1String(" LEFT JOIN ") + source.fromSql + QLatin1String(" ON ") +
                    step.on.join(QLatin1String(" AND "));
        else
            from += QLatin1String(", ") + source.fromSql;
    }
    where.append(planner.conditionsForWhere());
    return from;
}

QString SqlitePrinter::ansiFrom(const SelectBlock &block, QueryScope &scope, ExprContext &base,
                                const QStringList &usingConditions)
{
    QString from;
    // printBlock() adds one source per entry of the FROM, so the index i means the same entry in
    // block.from, in the scope and in usingConditions.
    for (std::size_t i = 0; i < block.from.size(); ++i) {
        const TableRef &ref = block.from[i];
        const QString &sourceSql = scope.sources()[i].fromSql;
        if (ref.join == TableRef::Join::Comma) {
            from += (i == 0 ? QString() : QStringLiteral(", ")) + sourceSql;
            continue;
        }
        from += joinKeyword(ref.join) + sourceSql;
        // A cross join has no condition, and writing ON after it would find nothing to print.
        if (ref.join == TableRef::Join::Cross)
            continue;
        ExprContext context = base;
        context.markerError = 25156;
        context.aggregatesAllowed = false;
        // A join has either an ON, printed here, or a USING, whose condition joinUsingColumns()
        // has prepared.
        from += QLatin1String(" ON ") +
                (ref.on ? print(*ref.on, context).sql : usingConditions[qsizetype(i)]);
    }
    return from;
}

// Each USING column pairs the joined source with the one earlier source that has it; the side
// that keeps its rows in an outer join is the one an unqualified name or * stands for.
QStringList SqlitePrinter::joinUsingColumns(const SelectBlock &block, QueryScope &scope) const
{
    // Gets one entry per source, left blank where no USING was written, so that ansiFrom() can
    // pick it by index.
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
            // Both sides remember the column, once each, however many joins in a chain use it.
            for (Source *side : {&left, &right}) {
                if (!side->usingColumns.contains(column.name))
                    side->usingColumns.append(column.name);
            }
            (ref.join == TableRef::Join::Right ? left : right).mergedColumns.append(column.name);
            // Built before the coalesce() below is registered, so the first join compares the
            // plain columns. In a FULL JOIN b USING (id) FULL JOIN c USING (id) the second
            // condition already reads coalesce(a.id, b.id) = c.id, because columnSql() then finds
            // the merged form.
            conditions.append(columnSql(left, column.name) + QLatin1String(" = ") +
                              columnSql(right, column.name));
            if (ref.join == TableRef::Join::Full)
                left.coalescedColumns.insert(
                    column.name, QStringLiteral("coalesce(") + columnSql(left, column.name) +
                                     QLatin1String(", ") + columnSql(right, column.name) + u')');
        }
        joinConditions.append(conditions.join(QLatin1String(" AND ")));
    }
    return joinConditions;
}

std::size_t SqlitePrinter::usingPartner(const QueryScope &scope, std::size_t joined,
                                        const Identifier &column)
{
    // Skips sources whose column was already merged into another one. In a JOIN b USING (id) JOIN
    // c USING (id), b's ID is merged, so c pairs with a; without the skip the name would look
    // ambiguous.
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

void SqlitePrinter::selectList(const SelectBlock &block, const QueryScope &scope, ExprContext &base,
                               std::vector<Output> &outputs)
{
    for (const SelectItem &item : block.items) {
        if (item.star) {
            expandStar(item, scope, outputs);
            continue;
        }
        // Each item has its own context so that its bare columns can be kept with its output.
        // Group functions and ROWNUM concern the whole block and are carried back to base.
        ExprContext context = base;
        // row_number() OVER () tells the rows of the block apart, giving NEXTVAL one number per
        // row. Other blocks have no key and so take no sequence.
        if (&block == m_sequenceBlock)
            context.sequenceRowKey = QStringLiteral("row_number() OVER ()");
        const PrintedExpr printed = print(*item.expr, context);
        base.sawAggregate = base.sawAggregate || context.sawAggregate;
        base.usedRownum = base.usedRownum || context.usedRownum;
        QString name = item.alias.name;
        // Chosen after printing, because only the resolver can tell whether a name is a column or
        // a routine called without parentheses. t.id is called ID, while a routine keeps its full
        // text as an expression does.
        if (!item.hasAlias)
            name = item.expr->kind == Expr::Kind::Name && !context.namedRoutine
                       ? item.expr->parts.back().name
                       : expressionName(*item.expr);
        outputs.push_back({name, printed.sql, printed.type, context.bareColumns});
    }
}

void SqlitePrinter::expandStar(const SelectItem &item, const QueryScope &scope,
                               std::vector<Output> &outputs)
{
    for (const NameResolver::StarColumn &star : m_resolver.starColumns(item, scope)) {
        const Source &source = scope.sources()[star.source];
        const QString &column = source.columns[star.column];
        const QString sql = columnSql(source, column);
        // The column is its own bare column, so a * in a grouped block is held to GROUP BY like
        // columns written by name.
        outputs.push_back({column, sql, source.types[star.column], {sql}});
    }
}

PrintedExpr SqlitePrinter::orderKey(const OrderItem &item, ExprContext &context,
                                    const std::vector<Output> &outputs, int &position)
{
    const Expr &expr = *item.expr;
    if (expr.kind == Expr::Kind::Number) {
        position = expr.text.toInt();
        // The last argument is false for a number with a decimal point, such as 1.5, which toInt()
        // cannot read as a position.
        OracleRules::checkOrderPosition(position, int(outputs.size()), !expr.text.contains(u'.'));
        return {outputs[position - 1].sql, outputs[position - 1].type};
    }
    if (expr.kind == Expr::Kind::Name && expr.parts.size() == 1) {
        // A single name is looked for in the select list before the tables. Two outputs of one
        // name are ambiguous only if they print differently: SELECT id, id ... ORDER BY id is
        // accepted.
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
            return {outputs[found].sql, outputs[found].type};
        }
    }
    const Expr *inner = &expr;
    // Strips signs to see what lies beneath. -1 leads to a number and sorts nothing, while -a
    // leads to a name and is printed in full below.
    while (inner->kind == Expr::Kind::Unary && inner->text != QLatin1String("NOT"))
        inner = inner->args[0].get();
    // A signed number orders nothing in Oracle; SQLite would take it for a position.
    if (inner->kind == Expr::Kind::Number)
        return {QStringLiteral("NULL"), ColumnType::Unknown};
    PrintedExpr key = print(expr, context);
    // A key that prints exactly like an output is that output, so ORDER BY UPPER(name) becomes a
    // position when the select list has the same expression. position stays 0 when nothing
    // matches.
    for (std::size_t i = 0; i < outputs.size() && position == 0; ++i) {
        if (outputs[i].sql == key.sql)
            position = int(i) + 1;
    }
    return key;
}

void SqlitePrinter::absorb(ExprContext &into, const ExprContext &from)
{
    // Carries up what was seen and nothing of what was allowed: permissions, the marker code and
    // the ROWNUM text belong to the inner context. Leaving out this call after printing into a
    // copy would hide columns from the join planner and from the GROUP BY check.
    into.references.insert(from.references.begin(), from.references.end());
    into.marked.insert(from.marked.begin(), from.marked.end());
    into.sawAggregate = into.sawAggregate || from.sawAggregate;
    into.usedRownum = into.usedRownum || from.usedRownum;
    for (const QString &column : from.bareColumns) {
        if (!into.bareColumns.contains(column))
            into.bareColumns.append(column);
    }
}

QString SqlitePrinter::columnSql(const Source &source, const QString &column) const
{
    // A column joined by FULL JOIN ... USING has no one side that is always filled, so its
    // coalesce() stands in for the plain name wherever it is read.
    if (const auto coalesced = source.coalescedColumns.constFind(column);
        coalesced != source.coalescedColumns.constEnd())
        return *coalesced;
    return quoteIdentifier(source.printedAlias) + u'.' + quoteIdentifier(column);
}

// Oracle names an unaliased expression after its text, upper-cased and without blanks.
QString SqlitePrinter::expressionName(const Expr &expr) const
{
    // Works on the source text between the expression's offsets, so nvl(a, 'x y') is named
    // NVL(A,'x y'): quoted parts keep their case and blanks. A doubled quote closes and reopens
    // the literal, which leaves its characters unchanged.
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

// Expressions -----------------------------------------------------------------------------------

PrintedExpr SqlitePrinter::print(const Expr &expr, ExprContext &context)
{
    switch (expr.kind) {
    case Expr::Kind::Name:
        return printName(expr, context);
    case Expr::Kind::String:
        // A string literal without characters is NULL in Oracle. Its type stays text, so it is
        // treated as text by the comparisons around it.
        if (expr.text.isEmpty())
            return {QStringLiteral("NULL"), ColumnType::Text};
        return {quoteLiteral(expr.text), ColumnType::Text};
    case Expr::Kind::Number:
        return {numberLiteral(expr.text), ColumnType::Number};
    case Expr::Kind::Null:
        return {QStringLiteral("NULL"), ColumnType::Unknown};
    case Expr::Kind::Bind:
        // Each occurrence gets its own entry, even of one name: :a + :a makes two markers and
        // later two question marks. The opening character at the start of the text is also how
        // compareAsOracle() knows a bind.
        m_binds.append(expr.text);
        return {bindOpen + QString::number(m_binds.size() - 1) + bindClose, ColumnType::Unknown};
    case Expr::Kind::Star:
        return {QStringLiteral("*"), ColumnType::Number};
    case Expr::Kind::Unary: {
        PrintedExpr operand = print(*expr.args[0], context);
        if (expr.text == QLatin1String("NOT"))
            return {QStringLiteral("(NOT ") + operand.sql + u')', ColumnType::Number};
        // SQLite's own negation reads a wide number's text as a REAL.
        if (expr.text == QLatin1String("-") && operand.mayBeWide())
            return {QStringLiteral("ora_sub(0, ") + operand.sql + u')', ColumnType::Number};
        if (expr.text == QLatin1String("-"))
            return {QStringLiteral("(-") + operand.sql + u')', ColumnType::Number};
        // A plus sign changes nothing, so the operand goes back with its type and width.
        return operand;
    }
    case Expr::Kind::Binary:
        return printBinary(expr, context);
    case Expr::Kind::Call:
        return printCall(expr, context);
    case Expr::Kind::Case:
        return printCase(expr, context);
    case Expr::Kind::Subquery: {
        const QueryInfo info = printSubquery(*expr.query, context);
        OracleRules::checkSingleColumn(info.names.size());
        // Wideness is passed on from the one column, or a comparison with the sub-query would fall
        // back to SQLite's inexact one.
        const bool wide = !info.wide.empty() && info.wide.front();
        // When a second row is impossible the sub-query is written as it is; otherwise it is
        // wrapped so that a second row raises an error, where SQLite would quietly take the first.
        if (info.singleRow)
            return {u'(' + info.sql + u')', info.types.front(), false, wide};
        // ORA-01427 when a second row comes.
        return {QStringLiteral("(SELECT ora_single_row(") + quoteIdentifier(info.names.front()) +
                    QLatin1String(") FROM (") + info.sql + QLatin1String("))"),
                info.types.front(), false, wide};
    }
    default:
        return printPredicate(expr, context);
    }
}

SqlitePrinter::QueryInfo SqlitePrinter::printSubquery(const Query &query,
                                                      const ExprContext &context)
{
    // Hands on the current scope as parent, which is what lets a correlated sub-query name columns
    // of the query around it.
    return printQuery(query, context.scope, false);
}

PrintedExpr SqlitePrinter::printPredicate(const Expr &expr, ExprContext &context)
{
    const QString negation = expr.negated ? QStringLiteral("NOT ") : QString();
    switch (expr.kind) {
    case Expr::Kind::Exists:
        return {u'(' + negation + QLatin1String("EXISTS (") +
                    printSubquery(*expr.query, context).sql + QLatin1String("))"),
                ColumnType::Number};
    case Expr::Kind::IsNull:
        return {u'(' + print(*expr.args[0], context).sql +
                    QLatin1String(expr.negated ? " IS NOT NULL)" : " IS NULL)"),
                ColumnType::Number};
    case Expr::Kind::Between: {
        PrintedExpr value = print(*expr.args[0], context);
        PrintedExpr low = print(*expr.args[1], context);
        PrintedExpr high = print(*expr.args[2], context);
        // The first call may convert the value itself, and the second then sees its new type: a
        // text column BETWEEN 1 AND 9 is wrapped in ora_to_number() once, not twice.
        compareAsOracle(value, low);
        compareAsOracle(value, high);
        QString from = wideComparison(value, QStringLiteral(">="), low);
        QString to = wideComparison(value, QStringLiteral("<="), high);
        // Either bound alone can make the comparison wide. BETWEEN is then split into two
        // comparisons, the narrow one written plainly, and the value's text is repeated; its bind
        // markers are repeated with it and bind correctly.
        if (!from.isEmpty() || !to.isEmpty()) {
            if (from.isEmpty())
                from = u'(' + value.sql + QLatin1String(" >= ") + low.sql + u')';
            if (to.isEmpty())
                to = u'(' + value.sql + QLatin1String(" <= ") + high.sql + u')';
            return {u'(' + negation + u'(' + from + QLatin1String(" AND ") + to +
                        QLatin1String("))"),
                    ColumnType::Number};
        }
        return {u'(' + value.sql + u' ' + negation + QLatin1String("BETWEEN ") + low.sql +
                    QLatin1String(" AND ") + high.sql + u')',
                ColumnType::Number};
    }
    case Expr::Kind::Like: {
        QStringList arguments;
        for (const auto &arg : expr.args)
            arguments.append(BuiltinFunctions::asText(print(*arg, context)));
        return {u'(' + negation + QLatin1String("ora_like(") + arguments.join(QLatin1String(", ")) +
                    QLatin1String("))"),
                ColumnType::Number};
    }
    case Expr::Kind::Quantified:
        return printQuantified(expr, context);
    case Expr::Kind::In: {
        ExprContext inner = context;
        // A (+) that is allowed outside becomes ORA-01719 inside the operands of IN. A code
        // already set, such as the one for ANSI joins, is kept. As inner is a copy, each way out
        // has to absorb it.
        if (inner.markerError == 0)
            inner.markerError = 1719;
        // A row value before IN has two forms: with a list it becomes plain comparisons, with a
        // sub-query it stays SQLite's row value.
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
            const QueryInfo info = printSubquery(*expr.query, inner);
            OracleRules::checkValueCount(info.names.size(),
                                         rowValue ? qsizetype(expr.args[0]->args.size()) : 1);
            list = info.sql;
        } else {
            // The first argument is the value before IN, so the list has one element fewer than
            // there are arguments.
            OracleRules::checkListLength(expr.args.size() - 1);
            QStringList values;
            std::vector<PrintedExpr> items;
            for (std::size_t i = 1; i < expr.args.size(); ++i) {
                PrintedExpr item = print(*expr.args[i], inner);
                PrintedExpr compared = value;
                compareAsOracle(compared, item);
                values.append(item.sql);
                items.push_back(item);
                // Once an item has forced a conversion, the value keeps it for the rest: a text
                // column IN (1, 2) becomes ora_to_number(column) IN (1, 2), and the second item
                // finds a number already.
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
        return {u'(' + value.sql + u' ' + negation + QLatin1String("IN (") + list +
                    QLatin1String("))"),
                ColumnType::Number};
    }
    default:
        unsupported(QStringLiteral("this expression"));
    }
}

// (a, b) before IN (SELECT x, y ...), as SQLite's row values.
PrintedExpr SqlitePrinter::printRowValue(const Expr &expr, ExprContext &context)
{
    QStringList values;
    for (const auto &arg : expr.args)
        values.append(print(*arg, context).sql);
    return {u'(' + values.join(QLatin1String(", ")) + u')', ColumnType::Unknown};
}

// (a, b) IN ((1, 2), (3, 4)) as one comparison per set, each value converted as Oracle compares
// it; NOT IN keeps Oracle's NULL logic, as NOT of the ORs of ANDs. A list takes any number of
// sets, each as wide as the row before IN.
PrintedExpr SqlitePrinter::printRowValueList(const Expr &expr, ExprContext &context)
{
    // (a, b) IN ((1, 2), (3, 4)) prints as ((a = 1 AND b = 2) OR (a = 3 AND b = 4)). The row is
    // printed once and its texts are repeated in each set.
    const Expr &row = *expr.args[0];
    std::vector<PrintedExpr> values;
    for (const auto &arg : row.args)
        values.push_back(print(*arg, context));
    QStringList sets;
    for (std::size_t i = 1; i < expr.args.size(); ++i) {
        const Expr &set = *expr.args[i];
        // Checked before the set's elements are read by index, since a set may be narrower than
        // the row or no list at all.
        OracleRules::checkRowSet(set.kind == Expr::Kind::List, set.args.size(), values.size());
        QStringList pairs;
        for (std::size_t c = 0; c < values.size(); ++c) {
            // A copy for each set, so a conversion needed against one set does not carry over to
            // the next.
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
PrintedExpr SqlitePrinter::printQuantified(const Expr &expr, ExprContext &context)
{
    // Has the same rule for (+) as IN: allowed outside, ORA-01719 within.
    ExprContext inner = context;
    if (inner.markerError == 0)
        inner.markerError = 1719;
    const PrintedExpr left = print(*expr.args[0], inner);
    const QString &op = expr.text;
    if (!expr.query) {
        // x > ANY (1, 2) is x > 1 OR x > 2, and with ALL the terms are joined by AND. Each term
        // converts its own copy of x.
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
    const QueryInfo info = printSubquery(*expr.query, inner);
    absorb(context, inner);
    OracleRules::checkSingleColumn(info.names.size());
    // The sub-query becomes a table with a generated alias, so its one column can be compared by
    // name without meeting a name of the statement.
    const QString alias = quoteIdentifier(QStringLiteral("korva$q%1").arg(++m_derivedCount));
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
    // Looks for a row that spoils ALL. NOT of a comparison with NULL is NULL and would let the row
    // pass unnoticed, so the two IS NULL tests count it as spoiling: 5 > ALL (1, NULL) does not
    // hold. A set without rows has none that spoils it and gives true.
    return {QStringLiteral("(NOT EXISTS (") + rows + QLatin1String("NOT (") + comparison +
                QLatin1String(") OR ") + item.sql + QLatin1String(" IS NULL OR ") + value.sql +
                QLatin1String(" IS NULL))"),
            ColumnType::Number};
}

PrintedExpr SqlitePrinter::printBinary(const Expr &expr, ExprContext &context)
{
    const QString &op = expr.text;
    // Concatenation, arithmetic and logic have printers of their own; what remains below are the
    // comparisons, which need their operands converted first.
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
        // Trims trailing blanks on both sides, so 'a' = 'a  ' holds as it does with blank padding.
        left.sql = QStringLiteral("rtrim(") + left.sql + QLatin1String(", ' ')");
        right.sql = QStringLiteral("rtrim(") + right.sql + QLatin1String(", ' ')");
    }
    if (const QString wide = wideComparison(left, op, right); !wide.isEmpty())
        return {wide, ColumnType::Number};
    return {u'(' + left.sql + u' ' + op + u' ' + right.sql + u')', ColumnType::Number};
}

// A chain of ANDs or ORs is written flat: SQLite's parser stack does not grow along it.
PrintedExpr SqlitePrinter::printLogical(const Expr &expr, ExprContext &context)
{
    // Markers in an AND go straight into the caller's context, since both sides are conditions in
    // their own right. An OR works on a copy in which (+) raises ORA-01719, and its findings are
    // absorbed afterwards.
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
    return {u'(' + printed.join(u' ' + op + u' ') + u')', ColumnType::Number};
}

// Oracle compares text with a date as a date in the session's format, and text with a number
// as a number (ORA-01722 for a text that is none).
void SqlitePrinter::compareAsOracle(PrintedExpr &left, PrintedExpr &right)
{
    // Changes whichever operand needs it in place, so callers must use the texts after the call.
    // Unknown counts as textual here: a bind compared with a date is read as a date.
    const auto textual = [](const PrintedExpr &side) {
        return side.type == ColumnType::Text || side.type == ColumnType::Unknown;
    };
    PrintedExpr *converted = nullptr;
    if (left.type == ColumnType::Date && textual(right))
        converted = &right;
    else if (right.type == ColumnType::Date && textual(left))
        converted = &left;
    // Returns at once, as the pair now consists of two dates and the rules for numbers do not
    // concern it.
    if (converted) {
        *converted = {QStringLiteral("ora_to_date(") + converted->sql + u')', ColumnType::Date};
        return;
    }
    // A bind compared with a number is read as one too, as Oracle binds it to a NUMBER.
    const auto readAsNumber = [](const PrintedExpr &side) {
        // Of the values of unknown type only binds are read as numbers; a NULL or another
        // expression without a type is left alone.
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

void SqlitePrinter::collectConcatenation(const Expr &expr, ExprContext &context,
                                         std::vector<PrintedExpr> &operands)
{
    // Opens nested || from both sides, so a || b || c reaches the runtime call as three operands
    // in their written order.
    if (expr.kind == Expr::Kind::Binary && expr.text == QLatin1String("||")) {
        collectConcatenation(*expr.args[0], context, operands);
        collectConcatenation(*expr.args[1], context, operands);
        return;
    }
    operands.push_back(print(expr, context));
}

PrintedExpr SqlitePrinter::printArithmetic(const Expr &expr, ExprContext &context)
{
    // Only + and * can be flattened. a - b - c depends on its grouping, so - and / stay calls of
    // two arguments, nested as parsed.
    if (expr.text == QLatin1String("+") || expr.text == QLatin1String("*"))
        return printSumOrProduct(expr, context);
    const PrintedExpr left = print(*expr.args[0], context);
    const PrintedExpr right = print(*expr.args[1], context);
    if (expr.text == QLatin1String("/"))
        return {QStringLiteral("ora_div(") + left.sql + QLatin1String(", ") + right.sql + u')',
                ColumnType::Number};
    // A date less a number is a date, a date less a date is a number of days. The type matters to
    // what is built around it, such as a comparison with text.
    const bool date = left.type == ColumnType::Date && right.type != ColumnType::Date;
    return {QStringLiteral("ora_sub(") + left.sql + QLatin1String(", ") + right.sql + u')',
            date ? ColumnType::Date : ColumnType::Number};
}

// A chain of + or of * is one call of the runtime function: SQLite's parser stack would not
// hold as many nested calls as Oracle takes terms. A date in a sum moves by all the days added.
PrintedExpr SqlitePrinter::printSumOrProduct(const Expr &expr, ExprContext &context)
{
    const bool sum = expr.text == QLatin1String("+");
    std::vector<const Expr *> operands;
    chainOperands(&expr, sum ? QLatin1String("+") : QLatin1String("*"), operands);
    QStringList printed;
    ColumnType type = ColumnType::Number;
    // One date among the terms makes the whole sum a date, wherever it stands: 1 + hired + 2 has
    // type date. A product is always a number.
    for (const Expr *operand : operands) {
        const PrintedExpr value = print(*operand, context);
        if (sum && value.type == ColumnType::Date)
            type = ColumnType::Date;
        printed.append(value.sql);
    }
    return {sqlite_text::variadicCall(sum ? QStringLiteral("ora_add") : QStringLiteral("ora_mul"),
                                      printed),
            type};
}

PrintedExpr SqlitePrinter::printCase(const Expr &expr, ExprContext &context)
{
    PrintedExpr operand = expr.operand ? print(*expr.operand, context) : PrintedExpr{};
    std::vector<PrintedExpr> conditions;
    QStringList results;
    ColumnType type = ColumnType::Unknown;
    // Arguments come in pairs, the condition or value at i and its result at i + 1; ELSE is kept
    // apart in elseExpr.
    for (std::size_t i = 0; i + 1 < expr.args.size(); i += 2) {
        conditions.push_back(print(*expr.args[i], context));
        // A simple CASE compares without converting: its values share the operand's type.
        OracleRules::checkSameType(operand.type, conditions.back().type, 932);
        const PrintedExpr result = print(*expr.args[i + 1], context);
        results.append(result.sql);
        OracleRules::checkSameType(type, result.type, 932);
        // The type is gathered from branch to branch, so THEN NULL first and THEN 1 later makes a
        // number, while a text after that is refused.
        type = mergedType(type, result.type);
    }
    // Numbers that may be wider than a REAL match by their exact key.
    if (operand.type == ColumnType::Number &&
        (operand.mayBeWide() ||
         std::any_of(conditions.begin(), conditions.end(),
                     [](const PrintedExpr &condition) { return condition.mayBeWide(); }))) {
        // The operand and all values must change together: a key compared with a plain number
        // would not match even when the two are equal. This is why the texts are put together only
        // after all conditions are printed.
        operand.sql = sortKey(operand.sql);
        for (PrintedExpr &condition : conditions)
            condition.sql = sortKey(condition.sql);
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

// An analytic function: SQLite's window functions, ordered as Oracle orders (nulls last).
PrintedExpr SqlitePrinter::printAnalytic(const Expr &expr, ExprContext &context)
{
    // A quoted or qualified name is no built-in function, so it is looked up as nothing and
    // reported as unsupported.
    const QString name =
        expr.parts.size() == 1 && !expr.parts[0].quoted ? expr.parts[0].name : QString();
    const std::optional<AnalyticFunction> function = analyticFunction(name);
    if (!function)
        unsupported(dottedName(expr.parts) + QLatin1String(" as an analytic function"));
    const bool framed = !expr.window->frameUnit.isEmpty();
    OracleRules::checkFrameAllowed(framed, function->needsOrder);
    // An analytic function is refused where group functions are barred, as in WHERE, and inside
    // another window or a group function. An ORDER BY is demanded by the function itself or by a
    // written frame.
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
        const PrintedExpr printed = print(*arg, inner);
        // Only the first argument counts for the type: LAG(hired, 1) is a date although its second
        // argument is a number. The test has to stand before the append.
        if (arguments.isEmpty() && function->keepsType)
            type = printed.type;
        arguments.append(printed.sql);
    }
    const QString window = printWindow(*expr.window, inner);
    // Brings back group functions met in the arguments, as in SUM(COUNT(*)) OVER (...). The
    // analytic function itself does not set sawAggregate, since it leaves the block's rows
    // ungrouped.
    absorb(context, inner);
    return {function->sqliteName + u'(' +
                (expr.distinct ? QStringLiteral("DISTINCT ") : QString()) +
                arguments.join(QLatin1String(", ")) + u')' + window,
            type};
}

namespace {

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
    // Only PRECEDING and FOLLOWING with a distance get here, so the offset is present.
    if (bound.offset->kind != Expr::Kind::Number)
        unsupported(QStringLiteral("a window frame offset other than a number"));
    return numberLiteral(bound.offset->text) +
           QLatin1String(bound.kind == FrameBound::Kind::Preceding ? " PRECEDING" : " FOLLOWING");
}

bool rangeOffsets(const Window &window)
{
    // CURRENT ROW and the unbounded ends carry no offset and so do not count.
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
    // Comparing the kinds relies on FrameBound::Kind declaring its values from the furthest before
    // the row to the furthest after it; reordering them would let reversed frames through.
    if (start > end || start == FrameBound::Kind::UnboundedFollowing ||
        end == FrameBound::Kind::UnboundedPreceding)
        unsupported(QStringLiteral("this window frame"));
    QStringList bounds;
    bool offsets = false;
    for (const FrameBound &bound : window.frame) {
        bounds.append(frameBoundSql(bound));
        offsets = offsets || bound.offset;
    }
    // ROWS 3 PRECEDING is written out as ROWS BETWEEN 3 PRECEDING AND CURRENT ROW.
    if (bounds.size() == 1)
        bounds.append(QStringLiteral("CURRENT ROW"));
    if (window.frameUnit == QLatin1String("RANGE") && offsets) {
        OracleRules::checkRangeKeys(window.orderBy.size());
        if (keyType != ColumnType::Number)
            unsupported(QStringLiteral("a RANGE offset over a key that is no number"));
    }
    return window.frameUnit + QLatin1String(" BETWEEN ") + bounds.join(QLatin1String(" AND "));
}

} // namespace

// OVER (...): partitions, order (nulls sorted as Oracle sorts them) and frame.
QString SqlitePrinter::printWindow(const Window &window, ExprContext &inner)
{
    // The parts must follow in this order, partition, sort order, frame, and any of them may be
    // absent; a bare OVER () is valid.
    QStringList parts;
    QStringList partitions;
    for (const auto &part : window.partitionBy)
        partitions.append(print(*part, inner).sql);
    if (!partitions.isEmpty())
        parts.append(QStringLiteral("PARTITION BY ") + partitions.join(QLatin1String(", ")));
    QStringList keys;
    ColumnType keyType = ColumnType::Unknown;
    for (const OrderItem &item : window.orderBy) {
        const PrintedExpr key = print(*item.expr, inner);
        // The type of the first key is enough: frameClause() uses it only for RANGE offsets, which
        // go with a single key.
        if (keys.isEmpty())
            keyType = key.type;
        // A RANGE offset measures the key itself, which SQLite would read as a REAL.
        if (key.mayBeWide() && rangeOffsets(window))
            unsupported(QStringLiteral("a RANGE offset over a NUMBER wider than 15 digits"));
        keys.append((key.mayBeWide() ? sortKey(key.sql) : key.sql) + orderSuffix(item));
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
PrintedExpr SqlitePrinter::printListagg(const Expr &expr, ExprContext &context)
{
    OracleRules::checkArguments(int(expr.args.size()), 1, 2);
    // With OVER it obeys the rules of an analytic function, without it those of a group function.
    // Only the latter turns the block into a grouped one, as the end of this method shows.
    if (expr.window)
        OracleRules::checkAnalytic(context.aggregatesAllowed && context.windowsAllowed &&
                                       !context.insideAggregate,
                                   true, false);
    else
        OracleRules::checkGroupFunction(context.aggregatesAllowed, context.insideAggregate);
    ExprContext inner = context;
    // Columns read inside are not bare and need not be in GROUP BY, a nested group function is
    // refused, and ROWNUM is not available.
    inner.insideAggregate = true;
    inner.windowsAllowed = false;
    inner.rownumSql.clear();
    QStringList arguments{BuiltinFunctions::asText(print(*expr.args[0], inner)),
                          expr.args.size() > 1
                              ? BuiltinFunctions::asText(print(*expr.args[1], inner))
                              : QStringLiteral("NULL")};
    for (const OrderItem &item : expr.withinGroup->orderBy) {
        const bool nullsFirst = item.nulls == OrderItem::Nulls::Default
                                    ? item.descending
                                    : item.nulls == OrderItem::Nulls::First;
        arguments.append(print(*item.expr, inner).sql);
        // ORDER BY name DESC sends the key followed by 3, which is 1 for descending and 2 for the
        // nulls that come first by default; a plain ascending key sends 0, and ASC NULLS FIRST
        // sends 2.
        arguments.append(QString::number((item.descending ? 1 : 0) + (nullsFirst ? 2 : 0)));
    }
    QString sql =
        (expr.distinct ? QStringLiteral("ora_listagg_distinct(") : QStringLiteral("ora_listagg(")) +
        arguments.join(QLatin1String(", ")) + u')';
    if (expr.window)
        sql += printWindow(*expr.window, inner);
    absorb(context, inner);
    context.sawAggregate = context.sawAggregate || !expr.window;
    return {sql, ColumnType::Text};
}

PrintedExpr SqlitePrinter::printCall(const Expr &expr, ExprContext &context)
{
    const int argumentCount = int(expr.args.size());
    // A quoted or qualified name never means a built-in function, so a stored function of the same
    // name can be reached that way.
    const QString name =
        expr.parts.size() == 1 && !expr.parts[0].quoted ? expr.parts[0].name : QString();
    const BuiltinFunctions::Signature *signature =
        name.isEmpty() ? nullptr : BuiltinFunctions::find(name);
    // Arguments can be named only in calls of stored functions, whose parameter names the resolver
    // knows.
    if (!expr.argumentNames.isEmpty() && (signature || expr.withinGroup || expr.window))
        unsupported(QStringLiteral("naming the arguments of %1").arg(name));
    // WITHIN GROUP is tested before the window because LISTAGG may have both, and printListagg()
    // handles its own OVER.
    if (expr.withinGroup)
        return printListagg(expr, context);
    if (expr.window)
        return printAnalytic(expr, context);
    if (!signature) {
        const std::optional<NameResolver::Resolved> routine =
            m_resolver.resolveRoutine(expr.parts, argumentCount, true);
        if (!routine)
            invalidIdentifier(expr.parts);
        QStringList arguments;
        for (const auto &arg : expr.args)
            arguments.append(print(*arg, context).sql);
        // Reordered after printing: the printed texts only change places, and the bind markers in
        // them go along.
        if (!expr.argumentNames.isEmpty())
            arguments = inParameterOrder(expr, routine->parameters, arguments);
        return {routine->routine + u'(' + arguments.join(QLatin1String(", ")) + u')',
                routine->type};
    }
    OracleRules::checkArguments(argumentCount, signature->minArguments, signature->maxArguments);
    OracleRules::checkStarArgument(argumentCount == 1 && expr.args[0]->kind == Expr::Kind::Star,
                                   name == QLatin1String("COUNT"));
    if (signature->aggregate)
        OracleRules::checkGroupFunction(context.aggregatesAllowed, context.insideAggregate);
    ExprContext inner = context;
    // Stays set below an aggregate, so a column inside SUM(NVL(a, 0)) is not taken for a bare one.
    // ROWNUM and analytic functions are closed off inside a group function as well.
    inner.insideAggregate = context.insideAggregate || signature->aggregate;
    inner.windowsAllowed = context.windowsAllowed && !signature->aggregate;
    if (signature->aggregate)
        inner.rownumSql.clear();
    std::vector<PrintedExpr> arguments;
    for (const auto &arg : expr.args)
        arguments.push_back(print(*arg, inner));
    absorb(context, inner);
    // Set on the caller's context and not on inner, after the arguments have been absorbed; this
    // is what tells printBlock() that the block aggregates.
    context.sawAggregate = context.sawAggregate || signature->aggregate;
    PrintedExpr printed = BuiltinFunctions::print(name, arguments, expr.distinct);
    // NVL, COALESCE and the like hand a wide argument on as it is.
    printed.computedColumn =
        !signature->aggregate && std::any_of(arguments.begin(), arguments.end(),
                                             [](const PrintedExpr &a) { return a.mayBeWide(); });
    return printed;
}

PrintedExpr SqlitePrinter::printName(const Expr &expr, ExprContext &context)
{
    // Tested before the resolver, to which NEXTVAL would look like a column of a source named
    // after the sequence.
    if (isSequenceValue(expr.parts))
        return printSequence(expr, context);
    const NameResolver::Resolved resolved = m_resolver.resolve(expr.parts, context.scope);
    if (expr.outerMarker) {
        OracleRules::checkOuterMarker(context.markerError,
                                      resolved.kind == NameResolver::Resolved::Kind::Column &&
                                          resolved.scope == context.scope);
        // The marked source is the one that plannedFrom() joins by LEFT JOIN; the check above has
        // already refused a (+) that is not allowed here.
        context.marked.insert(resolved.source);
    }
    switch (resolved.kind) {
    case NameResolver::Resolved::Kind::Column: {
        const Source &source = resolved.scope->sources()[resolved.source];
        const QString &column = source.columns[resolved.column];
        const QString sql = columnSql(source, column);
        // A column of an enclosing query is a constant for this block: it is neither a reference
        // for the join planner nor a value the GROUP BY has to cover.
        if (resolved.scope == context.scope) {
            context.references.insert(resolved.source);
            if (!context.insideAggregate)
                context.bareColumns.append(sql);
        }
        const auto index = std::size_t(resolved.column);
        // The flag before the width is set for a column read straight from a table; a coalesced
        // USING column is an expression and does not count. The width is taken only where the
        // source has an entry for it.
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
        // The text is cleared or not yet set in places where ROWNUM has no meaning here, such as
        // GROUP BY, HAVING and group functions.
        if (context.rownumSql.isEmpty())
            unsupported(QStringLiteral("ROWNUM here"));
        context.usedRownum = true;
        return {context.rownumSql, ColumnType::Number};
    case NameResolver::Resolved::Kind::Sysdate:
        return {QStringLiteral("ora_sysdate()"), ColumnType::Date};
    case NameResolver::Resolved::Kind::Variable:
        // Handled as a bind, under the name the resolver gives, but unlike a written bind it has a
        // known type, which comparisons can use.
        m_binds.append(resolved.routine);
        return {bindOpen + QString::number(m_binds.size() - 1) + bindClose, resolved.type};
    case NameResolver::Resolved::Kind::Routine:
        // Lets selectList() name the column after the whole expression instead of its last part.
        context.namedRoutine = true;
        break;
    }
    return {resolved.routine + QLatin1String("()"), resolved.type};
}

// A stored function's arguments, named ones in the places of their parameters; SQL reports a
// wrong call as Oracle's PL/SQL does, under ORA-06553.
QStringList SqlitePrinter::inParameterOrder(const Expr &call, const QStringList &parameters,
                                            const QStringList &printed)
{
    // For each parameter in turn, order() gives the index of the argument that fills it. With
    // parameters a and b, f(b => 1, a => 2) gives the positions 1 and 0, and the printed list
    // becomes 2, 1.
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

// NEXTVAL advances once for each row: a statement that also reads NEXTVAL of the sequence
// gives the row's new number for its CURRVAL.
PrintedExpr SqlitePrinter::printSequence(const Expr &expr, ExprContext &context)
{
    // The row key doubles as permission: only the select list of the outermost block, INSERT
    // values and SET assignments provide one. Without a key there would be no telling which row a
    // number belongs to.
    if (context.sequenceRowKey.isEmpty() || context.insideAggregate)
        throw OracleError(2287, QStringLiteral("sequence number not allowed here"));
    // The last part is the word NEXTVAL or CURRVAL, and what stands before it is the sequence's
    // name.
    const SequenceName sequence =
        m_resolver.sequenceName({expr.parts.begin(), expr.parts.end() - 1});
    // Each sequence is listed once, whether advanced or only read, and translate() puts a check of
    // them all in front of the steps.
    if (std::find(m_sequences.begin(), m_sequences.end(), sequence) == m_sequences.end())
        m_sequences.push_back(sequence);
    // In SELECT s.CURRVAL, s.NEXTVAL both columns print the same call with the same row key, so
    // they agree within a row whichever SQLite evaluates first.
    const bool next = expr.parts.back().name == QLatin1String("NEXTVAL") ||
                      std::find(m_nextvals.begin(), m_nextvals.end(), sequence) != m_nextvals.end();
    return {next ? SequenceSql::nextValue(sequence, context.sequenceRowKey)
                 : SequenceSql::currentValue(sequence),
            ColumnType::Number};
}

} // namespace hostdb::sql
