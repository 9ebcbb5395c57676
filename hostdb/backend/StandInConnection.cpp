#include "hostdb/backend/StandInConnection.h"

#include "hostdb/standin/ResultValue.h"
#include "hostdb/standin/StandInSession.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParamLines.h"
#include "platform/db/Statement.h"
#include "platform/sqltext/OracleError.h"

#include <QDateTime>
#include <QHash>

namespace hostdb {

using korva::db::DatabaseError;
using korva::db::FieldType;
using korva::db::Statement;

namespace {

FieldType fieldTypeOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Number:
        return FieldType::Float;
    case ColumnType::Date:
        return FieldType::DateTime;
    case ColumnType::Text:
    case ColumnType::Unknown:
        break;
    }
    return FieldType::String;
}

// A block's value as the output parameter's declared type reads it; a date as the stand-in's date
// columns give it.
QVariant typedOutput(const QVariant &value, FieldType type)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case FieldType::DateTime:
        return ResultValue::parseDate(value.toString());
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Integer:
        return value.toLongLong();
    case FieldType::String:
        return value.toString();
    case FieldType::Unknown:
        break;
    }
    return value;
}

template <typename F> auto translatingErrors(F &&work)
{
    try {
        return work();
    } catch (const OracleError &error) {
        throw DatabaseError(error.message(), error.code());
    }
}

class StandInQueryStatement final : public Statement
{
public:
    StandInQueryStatement(StandInSession &session, const QString &text)
        : m_statement(
              translatingErrors([&] { return std::make_unique<StandInStatement>(session, text); }))
    {
    }

    void bind(const QString &name, const QVariant &value, FieldType type,
              korva::db::ParamDirection direction) override
    {
        translatingErrors([&] { m_statement->bind(name, value); });
        if (direction != korva::db::ParamDirection::Input)
            m_outputTypes.insert(name.toUpper(), type);
    }
    QVariant boundValue(const QString &name) const override
    {
        return typedOutput(m_statement->boundValue(name), m_outputTypes.value(name.toUpper()));
    }
    void execute() override
    {
        translatingErrors([&] { m_statement->execute(); });
    }
    int rowsAffected() const override { return m_statement->rowsAffected(); }
    int columnCount() const override { return m_statement->columnCount(); }
    QString columnName(int column) const override { return m_statement->columnName(column); }
    FieldType columnType(int column) const override
    {
        return fieldTypeOf(m_statement->columnType(column));
    }
    bool next() override
    {
        return translatingErrors([&] { return m_statement->next(); });
    }
    QVariant value(int column) const override { return m_statement->value(column); }
    void finish() override { m_statement->finish(); }

private:
    std::unique_ptr<StandInStatement> m_statement;
    QHash<QString, FieldType> m_outputTypes;
};

} // namespace

StandInConnection::StandInConnection(const QStringList &params)
{
    m_session = translatingErrors([&] {
        return StandInSession::open(
            korva::db::paramLineValue(params, QStringLiteral("SERVER NAME")),
            korva::db::paramLineValue(params, QStringLiteral("USER NAME")),
            korva::db::paramLineValue(params, QStringLiteral("PASSWORD")));
    });
    m_open = true;
}

StandInConnection::~StandInConnection() = default;

std::unique_ptr<Statement> StandInConnection::prepare(const QString &text)
{
    if (!m_open)
        throw DatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"), 3114);
    return std::make_unique<StandInQueryStatement>(*m_session, text);
}

void StandInConnection::close()
{
    m_open = false;
}

bool StandInConnection::isOpen() const
{
    return m_open;
}

} // namespace hostdb
