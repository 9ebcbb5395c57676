#include "hostdb/standin/StandInStatement.h"

#include "hostdb/adapter/OracleAdapter.h"
#include "hostdb/adapter/plsql/PlsqlCompiler.h"
#include "hostdb/adapter/plsql/PlsqlParser.h"
#include "hostdb/standin/BindValue.h"
#include "hostdb/standin/BlockRunner.h"
#include "hostdb/standin/KeptRows.h"
#include "hostdb/standin/PreparedSql.h"
#include "hostdb/standin/SessionTransaction.h"
#include "hostdb/standin/SqliteErrors.h"
#include "hostdb/standin/StandInSession.h"
#include "hostdb/standin/StatementUnit.h"

#include <QHash>
#include <QRegularExpression>

namespace hostdb {

namespace {

// Blocks the SQL translator carries (calls, DML) run as it translates them; the others, and
// only those, through the PL/SQL compiler.
bool isCallList(const plsql::Block &block)
{
    static const QRegularExpression returning(QStringLiteral("\\bRETURN(ING)?\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    return block.declarations.empty() && block.handlers.empty() &&
           std::all_of(block.body.begin(), block.body.end(), [](const plsql::Statement &inner) {
               return (inner.kind == plsql::Statement::Kind::Sql && inner.argumentNames.empty() &&
                       !inner.texts[0].contains(returning)) ||
                      inner.kind == plsql::Statement::Kind::Null;
           });
}

std::shared_ptr<const plsql::Program> compiledBlock(const QString &text, const Catalog &catalog,
                                                    const OracleError &translatorError)
{
    if (!plsql::PlsqlParser::isBlock(text))
        throw translatorError;
    plsql::Block block = plsql::PlsqlParser::parse(text);
    if (isCallList(block))
        throw translatorError;
    return std::make_shared<const plsql::Program>(
        plsql::PlsqlCompiler::compile(std::move(block), catalog));
}

// The line of each statement of a block the SQL translator carries, in the order of its body;
// empty when the PL/SQL parser reads the block otherwise.
std::vector<int> statementLines(const QString &text)
{
    std::vector<int> lines;
    try {
        for (const plsql::Statement &inner : plsql::PlsqlParser::parse(text).body)
            lines.push_back(inner.line);
    } catch (const OracleError &) {
        lines.clear();
    }
    return lines;
}

// Whether a statement's leading steps may write after they read: they then start by taking the
// write lock. A block's stored procedures read before they write.
bool readsBeforeWriting(const Translation &translation)
{
    switch (translation.kind) {
    case Translation::Kind::Block:
        return true;
    case Translation::Kind::Dml:
        return translation.steps.size() > 1;
    case Translation::Kind::Query:
        return !translation.keptRows.isEmpty();
    case Translation::Kind::SetRole:
    case Translation::Kind::Transaction:
        break;
    }
    return false;
}

bool mayWrite(const plsql::Block &block);
bool mayWrite(const std::vector<plsql::Statement> &statements);

bool mayWrite(const plsql::Statement &statement)
{
    if (statement.kind == plsql::Statement::Kind::Sql)
        return true;
    const auto writes = [](const std::shared_ptr<const Translation> &compiled) {
        return compiled &&
               (compiled->kind == Translation::Kind::Dml || readsBeforeWriting(*compiled));
    };
    if (std::any_of(statement.compiled.begin(), statement.compiled.end(), writes))
        return true;
    if (statement.block && mayWrite(*statement.block))
        return true;
    return std::any_of(statement.bodies.begin(), statement.bodies.end(),
                       [](const std::vector<plsql::Statement> &body) { return mayWrite(body); });
}

bool mayWrite(const std::vector<plsql::Statement> &statements)
{
    return std::any_of(statements.begin(), statements.end(),
                       [](const plsql::Statement &statement) { return mayWrite(statement); });
}

bool mayWrite(const plsql::Block &block)
{
    return mayWrite(block.initializers) || mayWrite(block.body) ||
           std::any_of(block.handlers.begin(), block.handlers.end(),
                       [](const plsql::Handler &handler) { return mayWrite(handler.body); });
}

} // namespace

struct StandInStatement::Private
{
    StandInSession &session;
    QString text; // a block's, for the lines of its statements
    std::shared_ptr<const Translation> translation;
    std::shared_ptr<const plsql::Program> program; // a block beyond the translator's
    std::unique_ptr<KeptRows> keptRows;
    QHash<QString, QVariant> binds;
    // The query's SQLite statement, kept from one run to the next.
    std::shared_ptr<PreparedSql> rows;
    bool cursorOpen = false;
    // execute() reads the first row, so that a failure shows there, as a server reports it.
    bool firstRowWaiting = false;
    bool onRow = false;
    int rowsAffected = -1;
    std::weak_ptr<const void> sessionAlive;

    Private(StandInSession &s, const QString &oracleText) : session(s), sessionAlive(s.lifetime())
    {
        try {
            translation = translate(oracleText, s.catalog());
        } catch (const OracleError &error) {
            program = compiledBlock(oracleText, s.catalog(), error);
            auto block = std::make_shared<Translation>();
            block->kind = Translation::Kind::Block;
            block->parameterNames = program->parameterNames;
            translation = std::move(block);
        }
        // Only a block's text is kept: SET ROLE's holds a password.
        if (translation->kind == Translation::Kind::Block)
            text = oracleText;
        keptRows = std::make_unique<KeptRows>(s, *translation);
    }
    ~Private()
    {
        closeRows();
        if (rows && !sessionAlive.expired())
            session.recycle(keptRows->steps().back().sql, std::move(rows));
    }

    void closeRows()
    {
        if (rows && cursorOpen)
            rows->reset();
        cursorOpen = firstRowWaiting = onRow = false;
        keptRows->drop();
    }

    bool isQuery() const { return translation->kind == Translation::Kind::Query; }

    void checkBinds() const
    {
        for (const QString &name : translation->parameterNames)
            if (program && !binds.contains(name.toUpper()))
                throw OracleError(1008, QStringLiteral("not all variables bound"));
        for (const SqliteStep &step : translation->steps)
            for (const QString &name : step.bindNames)
                if (!binds.contains(name.toUpper()))
                    throw OracleError(1008, QStringLiteral("not all variables bound"));
    }

    void bindAll(PreparedSql &statement, const SqliteStep &step) const
    {
        for (qsizetype i = 0; i < step.bindNames.size(); ++i)
            statement.bind(int(i) + 1, binds.value(step.bindNames[i].toUpper()));
    }

    // DML ... RETURNING ... INTO :b: the binds take the one row's values.
    void runReturning(const SqliteStep &step)
    {
        for (const QString &target : translation->returningInto)
            if (!target.startsWith(u':'))
                throw OracleError(1745, QStringLiteral("invalid host/bind variable name"));
        std::shared_ptr<PreparedSql> statement = session.prepared(step.sql);
        bindAll(*statement, step);
        std::vector<QVariant> values(std::size_t(translation->returningInto.size()));
        bool more = false;
        try {
            const bool hasRow = statement->step();
            for (std::size_t i = 0; hasRow && i < values.size(); ++i)
                values[i] = statement->value(int(i), ColumnType::Unknown);
            more = hasRow && statement->step();
        } catch (...) {
            session.recycle(step.sql, std::move(statement));
            throw;
        }
        rowsAffected = statement->changes();
        session.recycle(step.sql, std::move(statement));
        if (more)
            throw OracleError(1422, QStringLiteral("exact fetch returns more than requested "
                                                   "number of rows"));
        for (std::size_t i = 0; i < values.size(); ++i)
            binds.insert(translation->returningInto[qsizetype(i)].mid(1), values[i]);
    }

    void runAndRecycle(const SqliteStep &step)
    {
        if (!translation->returningInto.isEmpty() && &step == &keptRows->steps().back()) {
            runReturning(step);
            return;
        }
        std::shared_ptr<PreparedSql> statement = session.prepared(step.sql);
        bindAll(*statement, step);
        statement->step();
        rowsAffected = statement->changes();
        session.recycle(step.sql, std::move(statement));
    }

    // An error inside a block goes out with the line of the statement it came from.
    void runStep(std::size_t index)
    {
        try {
            runAndRecycle(keptRows->steps()[index]);
        } catch (const OracleError &error) {
            const auto &statements = translation->stepStatements;
            if (translation->kind != Translation::Kind::Block || error.code() == 900 ||
                index >= statements.size())
                throw;
            const std::vector<int> lines = statementLines(text);
            const auto statement = std::size_t(statements[index]);
            if (statement >= lines.size())
                throw;
            throw error.atLine(lines[statement]);
        }
    }

    void execute()
    {
        SqliteErrors::forgetChanges();
        checkBinds();
        closeRows();
        rowsAffected = -1;
        if (program) {
            StatementUnit unit(session.transaction(), mayWrite(program->main));
            BlockRunner(session, *program, binds).run();
            unit.release();
            return;
        }
        if (translation->kind == Translation::Kind::Transaction) {
            session.transaction().apply(translation->control, translation->savepoint);
            return;
        }
        const auto &steps = keptRows->steps();
        const std::size_t leading = isQuery() ? steps.size() - 1 : steps.size();
        if (leading > 0) {
            StatementUnit unit(session.transaction(), readsBeforeWriting(*translation));
            for (std::size_t i = 0; i < leading; ++i)
                runStep(i);
            unit.release();
        }
        if (isQuery())
            openRows(steps.back());
    }

    void openRows(const SqliteStep &step)
    {
        if (!rows)
            rows = session.prepared(step.sql);
        bindAll(*rows, step);
        cursorOpen = true;
        try {
            firstRowWaiting = rows->step();
        } catch (...) {
            closeRows();
            throw;
        }
        if (!firstRowWaiting)
            closeRows();
    }

    bool next()
    {
        onRow = false;
        if (!cursorOpen)
            return false;
        if (firstRowWaiting) {
            firstRowWaiting = false;
            return onRow = true;
        }
        try {
            onRow = rows->step();
        } catch (...) {
            closeRows();
            throw;
        }
        if (!onRow)
            closeRows();
        return onRow;
    }
};

StandInStatement::StandInStatement(StandInSession &session, const QString &oracleText)
    : d(std::make_unique<Private>(session, oracleText))
{
}

StandInStatement::~StandInStatement() = default;

const Translation &StandInStatement::translation() const
{
    return *d->translation;
}

QStringList StandInStatement::parameterNames() const
{
    return d->translation->parameterNames;
}

void StandInStatement::bind(const QString &name, const QVariant &value)
{
    QString key = name.toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    d->binds.insert(key, BindValue::forSqlite(value));
}

QVariant StandInStatement::boundValue(const QString &name) const
{
    QString key = name.toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    return d->binds.value(key);
}

void StandInStatement::execute()
{
    d->execute();
}

int StandInStatement::rowsAffected() const
{
    return d->rowsAffected;
}

int StandInStatement::columnCount() const
{
    return d->isQuery() ? int(d->translation->columnNames.size()) : 0;
}

QString StandInStatement::columnName(int column) const
{
    return d->translation->columnNames.value(column);
}

ColumnType StandInStatement::columnType(int column) const
{
    const auto &types = d->translation->columnTypes;
    return column >= 0 && std::size_t(column) < types.size() ? types[std::size_t(column)]
                                                             : ColumnType::Unknown;
}

bool StandInStatement::next()
{
    return d->next();
}

void StandInStatement::finish()
{
    d->closeRows();
}

QVariant StandInStatement::value(int column) const
{
    if (!d->onRow)
        return {};
    return d->rows->value(column, columnType(column));
}

} // namespace hostdb
