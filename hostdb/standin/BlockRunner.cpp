#include "hostdb/standin/BlockRunner.h"

#include "hostdb/adapter/plsql/BlockCatalog.h"
#include "hostdb/standin/KeptRows.h"
#include "hostdb/standin/PreparedSql.h"
#include "hostdb/standin/SessionTransaction.h"
#include "hostdb/standin/StandInSession.h"
#include "hostdb/standin/StatementUnit.h"

#include <cmath>

namespace hostdb {

using plsql::Statement;

namespace {

// A block that runs longer is taken for a runaway loop.
constexpr qint64 maxStatements = 10'000'000;

OracleError valueError(const QString &detail)
{
    return OracleError(6502, QStringLiteral("PL/SQL: numeric or value error: ") + detail);
}

QString predefinedMessage(int code)
{
    switch (code) {
    case 1403:
        return QStringLiteral("no data found");
    case 1422:
        return QStringLiteral("exact fetch returns more than requested number of rows");
    case 1476:
        return QStringLiteral("divisor is equal to zero");
    case 1722:
        return QStringLiteral("invalid number");
    case 6502:
        return QStringLiteral("PL/SQL: numeric or value error");
    default:
        return QStringLiteral("unique constraint violated");
    }
}

// A step that a query's own step needs run before it; no statement of the block.
Translation leadingStep(const SqliteStep &step)
{
    Translation translation;
    translation.kind = Translation::Kind::Block;
    translation.steps.push_back(step);
    return translation;
}

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

BlockRunner::BlockRunner(StandInSession &session, const plsql::Program &program,
                         QHash<QString, QVariant> &binds)
    : m_session(session), m_program(program), m_binds(binds), m_values(program.slots.size())
{
}

void BlockRunner::run()
{
    m_values[std::size_t(m_program.sqlcodeSlot)] = qlonglong(0);
    m_values[std::size_t(m_program.sqlerrmSlot)] =
        QStringLiteral("ORA-0000: normal, successful completion");
    try {
        runBlock(m_program.main);
    } catch (const OracleError &error) {
        if (error.code() == 900 || m_raisedLine == 0)
            throw;
        throw error.atLine(m_raisedLine);
    }
}

void BlockRunner::runBlock(const plsql::Block &block)
{
    // An error in the declarations is not the block's own handlers' to take.
    for (const Statement &initializer : block.initializers) {
        if (initializer.compiled.empty())
            m_values[std::size_t(initializer.targets[0].slot)] = QVariant();
        else
            runStatement(initializer);
    }
    std::optional<OracleError> raised;
    try {
        runStatements(block.body);
    } catch (const OracleError &error) {
        raised = error;
    }
    if (!raised)
        return;
    // Refusals of the stand-in are no exceptions of the block.
    if (raised->code() != 900) {
        for (const plsql::Handler &handler : block.handlers) {
            const bool named = std::find(handler.codes.begin(), handler.codes.end(),
                                         raised->code()) != handler.codes.end();
            if (named || handler.others) {
                handle(handler, *raised);
                return;
            }
        }
    }
    throw *raised;
}

void BlockRunner::handle(const plsql::Handler &handler, const OracleError &error)
{
    QVariant &code = m_values[std::size_t(m_program.sqlcodeSlot)];
    QVariant &message = m_values[std::size_t(m_program.sqlerrmSlot)];
    const QVariant outerCode = code;
    const QVariant outerMessage = message;
    code = qlonglong(error.code() == 1403 ? 100 : -error.code());
    message = error.message();
    m_handling.push_back(error);
    m_raisedLine = 0;
    runStatements(handler.body);
    m_handling.pop_back();
    code = outerCode;
    message = outerMessage;
}

void BlockRunner::runStatements(const std::vector<Statement> &statements)
{
    for (const Statement &statement : statements) {
        runStatement(statement);
        if (m_exiting)
            return;
    }
}

void BlockRunner::countStatement()
{
    if (++m_executed > maxStatements)
        throw OracleError(900, QStringLiteral("invalid SQL statement: a PL/SQL block running more "
                                              "than %1 statements is not supported by the "
                                              "stand-in")
                                   .arg(maxStatements));
}

// The innermost statement an error leaves is the line Oracle's trace names.
void BlockRunner::runStatement(const Statement &statement)
{
    try {
        dispatch(statement);
    } catch (const OracleError &) {
        if (m_raisedLine == 0)
            m_raisedLine = statement.line;
        throw;
    }
}

void BlockRunner::dispatch(const Statement &statement)
{
    countStatement();
    switch (statement.kind) {
    case Statement::Kind::Null:
        return;
    case Statement::Kind::Assign:
        store(statement.targets[0], evaluate(*statement.compiled[0]));
        return;
    case Statement::Kind::If:
        runIf(statement);
        return;
    case Statement::Kind::For:
        runFor(statement);
        return;
    case Statement::Kind::Loop:
        runLoop(statement);
        return;
    case Statement::Kind::Exit:
        m_exiting = statement.compiled.empty() || isTrue(*statement.compiled[0]);
        return;
    case Statement::Kind::SelectInto:
        runSelectInto(statement);
        return;
    case Statement::Kind::Sql:
        if (statement.targets.empty())
            runSql(*statement.compiled[0]);
        else
            runReturning(statement);
        return;
    case Statement::Kind::Transaction:
        m_session.transaction().apply(statement.compiled[0]->control,
                                      statement.compiled[0]->savepoint);
        setRowCount(0);
        return;
    case Statement::Kind::Reraise:
        reraise(statement);
        return;
    case Statement::Kind::Block:
        runBlock(*statement.block);
        return;
    }
}

// A NULL condition is not true: the next branch is taken.
void BlockRunner::runIf(const Statement &statement)
{
    for (std::size_t i = 0; i < statement.compiled.size(); ++i) {
        if (isTrue(*statement.compiled[i])) {
            runStatements(statement.bodies[i]);
            return;
        }
    }
    if (statement.bodies.size() > statement.compiled.size())
        runStatements(statement.bodies.back());
}

void BlockRunner::runFor(const Statement &statement)
{
    const QVariant low = evaluate(*statement.compiled[0]);
    const QVariant high = evaluate(*statement.compiled[1]);
    if (isNull(low) || isNull(high))
        throw OracleError(6502, predefinedMessage(6502));
    const auto first = qint64(std::llround(low.toDouble()));
    const auto last = qint64(std::llround(high.toDouble()));
    QVariant &index = m_values[std::size_t(statement.slot)];
    for (qint64 i = 0; first + i <= last; ++i) {
        index = qlonglong(statement.reverse ? last - i : first + i);
        if (!runRound(statement.bodies[0]))
            return;
    }
}

void BlockRunner::runLoop(const Statement &statement)
{
    while (statement.compiled.empty() || isTrue(*statement.compiled[0])) {
        if (!runRound(statement.bodies[0]))
            return;
    }
}

// One round of a loop's body; false when an EXIT ended the loop.
bool BlockRunner::runRound(const std::vector<Statement> &body)
{
    runStatements(body);
    countStatement();
    if (!m_exiting)
        return true;
    m_exiting = false;
    return false;
}

bool BlockRunner::isTrue(const Translation &condition)
{
    return evaluate(condition).toLongLong() == 1;
}

void BlockRunner::runSelectInto(const Statement &statement)
{
    const KeptRows query(m_session, *statement.compiled[0]);
    const std::vector<SqliteStep> &steps = query.steps();
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        runSql(leadingStep(steps[i]));
    bool hasRow = false;
    std::shared_ptr<PreparedSql> rows = open(steps.back(), hasRow);
    setRowCount(hasRow ? 1 : 0);
    if (!hasRow) {
        m_session.recycle(steps.back().sql, std::move(rows));
        throw OracleError(1403, predefinedMessage(1403));
    }
    std::vector<QVariant> values;
    for (std::size_t i = 0; i < statement.targets.size(); ++i)
        values.push_back(rows->value(int(i), ColumnType::Unknown));
    const bool more = rows->step();
    m_session.recycle(steps.back().sql, std::move(rows));
    if (more)
        throw OracleError(1422, predefinedMessage(1422));
    for (std::size_t i = 0; i < statement.targets.size(); ++i)
        store(statement.targets[i], values[i]);
}

// Each statement of the block is undone alone when it fails, as Oracle undoes it.
void BlockRunner::runSql(const Translation &translation)
{
    StatementUnit unit(m_session.transaction());
    int changes = 0;
    for (const SqliteStep &step : translation.steps) {
        bool hasRow = false;
        std::shared_ptr<PreparedSql> statement = open(step, hasRow);
        changes = statement->changes();
        m_session.recycle(step.sql, std::move(statement));
    }
    unit.release();
    if (translation.kind == Translation::Kind::Dml)
        setRowCount(changes);
}

// INSERT, UPDATE or DELETE ... RETURNING ... INTO: one row's values, as SELECT INTO takes them
// (none leaves NULL); the targets are assigned within the statement, which their failure undoes.
void BlockRunner::runReturning(const Statement &statement)
{
    const Translation &dml = *statement.compiled[0];
    StatementUnit unit(m_session.transaction());
    for (std::size_t i = 0; i + 1 < dml.steps.size(); ++i) {
        bool hasRow = false;
        m_session.recycle(dml.steps[i].sql, open(dml.steps[i], hasRow));
    }
    bool hasRow = false;
    std::shared_ptr<PreparedSql> rows = open(dml.steps.back(), hasRow);
    std::vector<QVariant> values(statement.targets.size());
    for (std::size_t i = 0; hasRow && i < values.size(); ++i)
        values[i] = rows->value(int(i), ColumnType::Unknown);
    bool more = false;
    try {
        more = hasRow && rows->step();
    } catch (...) {
        m_session.recycle(dml.steps.back().sql, std::move(rows));
        throw;
    }
    const int changes = rows->changes();
    m_session.recycle(dml.steps.back().sql, std::move(rows));
    if (more)
        throw OracleError(1422, predefinedMessage(1422));
    for (std::size_t i = 0; i < values.size(); ++i)
        store(statement.targets[i], values[i]);
    unit.release();
    setRowCount(changes);
}

void BlockRunner::setRowCount(int rows)
{
    m_values[std::size_t(m_program.rowcountSlot)] = qlonglong(rows);
}

void BlockRunner::reraise(const Statement &statement) const
{
    if (statement.exceptionName.isEmpty())
        throw m_handling.back();
    throw OracleError(statement.exceptionCode, predefinedMessage(statement.exceptionCode));
}

void BlockRunner::store(const plsql::Target &target, QVariant value)
{
    if (target.bind) {
        m_binds.insert(target.name, value);
        return;
    }
    if (target.conversion)
        value = converted(*target.conversion, value);
    const plsql::Slot &slot = m_program.slots[std::size_t(target.slot)];
    checkFits(slot, value);
    m_values[std::size_t(target.slot)] = value;
}

// A text that is no number is a value error in PL/SQL, not SQL's invalid number.
QVariant BlockRunner::converted(const Translation &conversion, const QVariant &value)
{
    m_converting = value;
    try {
        return evaluate(conversion);
    } catch (const OracleError &error) {
        if (error.code() == 1722)
            throw valueError(QStringLiteral("character to number conversion error"));
        throw;
    }
}

void BlockRunner::checkFits(const plsql::Slot &slot, const QVariant &value) const
{
    if (!slot.length || isNull(value))
        return;
    if (slot.type == ColumnType::Text && value.toString().size() > *slot.length)
        throw valueError(QStringLiteral("character string buffer too small"));
    if (slot.type == ColumnType::Number) {
        QString digits = value.toString();
        digits.remove(u'-');
        digits = digits.section(u'.', 0, 0);
        if (digits.size() > *slot.length - slot.scale)
            throw valueError(QStringLiteral("number precision too large"));
    }
}

// The first column of the one row an expression's query gives.
QVariant BlockRunner::evaluate(const Translation &translation)
{
    const KeptRows query(m_session, translation);
    const std::vector<SqliteStep> &steps = query.steps();
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        runSql(leadingStep(steps[i]));
    bool hasRow = false;
    std::shared_ptr<PreparedSql> rows = open(steps.back(), hasRow);
    QVariant value = hasRow ? rows->value(0, ColumnType::Unknown) : QVariant();
    m_session.recycle(steps.back().sql, std::move(rows));
    return value;
}

std::shared_ptr<PreparedSql> BlockRunner::open(const SqliteStep &step, bool &hasRow)
{
    std::shared_ptr<PreparedSql> statement = m_session.prepared(step.sql);
    for (qsizetype i = 0; i < step.bindNames.size(); ++i)
        statement->bind(int(i) + 1, bindValue(step.bindNames[i]));
    try {
        hasRow = statement->step();
    } catch (...) {
        m_session.recycle(step.sql, std::move(statement));
        throw;
    }
    return statement;
}

QVariant BlockRunner::bindValue(const QString &name) const
{
    if (name == plsql::BlockCatalog::valueName())
        return m_converting;
    if (name.startsWith(u'#'))
        return m_values[std::size_t(name.mid(1).toInt())];
    const auto found = m_binds.constFind(name);
    if (found == m_binds.constEnd())
        throw OracleError(1008, QStringLiteral("not all variables bound"));
    return *found;
}

} // namespace hostdb
