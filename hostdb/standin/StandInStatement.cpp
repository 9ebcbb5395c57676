#include "hostdb/standin/StandInStatement.h"

#include "hostdb/adapter/OracleAdapter.h"
#include "hostdb/standin/BindValue.h"
#include "hostdb/standin/ResultValue.h"
#include "hostdb/standin/SqliteErrors.h"
#include "hostdb/standin/StandInSession.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace hostdb {

namespace {

OracleError errorOf(const QSqlError &error)
{
    return SqliteErrors::toOracle(error.nativeErrorCode().toInt(), error.databaseText());
}

// Runs the steps before a query, or all steps of a block, as one unit.
class Savepoint
{
public:
    explicit Savepoint(QSqlDatabase db) : m_query(db)
    {
        if (!m_query.exec(QStringLiteral("SAVEPOINT korva_statement")))
            throw errorOf(m_query.lastError());
    }
    ~Savepoint()
    {
        if (!m_released) {
            m_query.exec(QStringLiteral("ROLLBACK TO korva_statement"));
            m_query.exec(QStringLiteral("RELEASE korva_statement"));
        }
    }
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void release()
    {
        if (!m_query.exec(QStringLiteral("RELEASE korva_statement")))
            throw errorOf(m_query.lastError());
        m_released = true;
    }

private:
    QSqlQuery m_query;
    bool m_released = false;
};

} // namespace

struct StandInStatement::Private
{
    StandInSession &session;
    std::shared_ptr<const Translation> translation;
    QHash<QString, QVariant> binds;
    std::optional<QSqlQuery> rows;
    int rowsAffected = -1;
    std::weak_ptr<const void> sessionAlive;

    Private(StandInSession &s, const QString &text)
        : session(s), translation(translate(text, s.catalog())), sessionAlive(s.lifetime())
    {
    }
    ~Private() { closeRows(); }

    void closeRows()
    {
        if (rows && !sessionAlive.expired())
            session.recycle(translation->steps.back().sql, std::move(*rows));
        rows.reset();
    }

    bool isQuery() const { return translation->kind == Translation::Kind::Query; }

    void checkBinds() const
    {
        for (const SqliteStep &step : translation->steps)
            for (const QString &name : step.bindNames)
                if (!binds.contains(name.toUpper()))
                    throw OracleError(1008, QStringLiteral("not all variables bound"));
    }

    QSqlQuery run(const SqliteStep &step) const
    {
        QSqlQuery query = session.preparedQuery(step.sql);
        for (qsizetype i = 0; i < step.bindNames.size(); ++i)
            query.bindValue(int(i), binds.value(step.bindNames[i].toUpper()));
        if (!query.exec())
            throw errorOf(query.lastError());
        return query;
    }

    void runAndRecycle(const SqliteStep &step)
    {
        QSqlQuery query = run(step);
        rowsAffected = query.numRowsAffected();
        session.recycle(step.sql, std::move(query));
    }

    void execute()
    {
        checkBinds();
        closeRows();
        rowsAffected = -1;
        const auto &steps = translation->steps;
        const std::size_t leading = isQuery() ? steps.size() - 1 : steps.size();
        if (leading > 0) {
            Savepoint unit(session.connection());
            for (std::size_t i = 0; i < leading; ++i)
                runAndRecycle(steps[i]);
            unit.release();
        }
        if (isQuery())
            rows = run(steps.back());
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
    if (!d->rows)
        return false;
    if (d->rows->next())
        return true;
    const QSqlError error = d->rows->lastError();
    d->closeRows();
    if (error.isValid())
        throw errorOf(error);
    return false;
}

QVariant StandInStatement::value(int column) const
{
    if (!d->rows)
        return {};
    return ResultValue::typed(d->rows->value(column), columnType(column));
}

} // namespace hostdb
