#include "platform/db/StandInConnection.h"

#include "hostdb/adapter/OracleError.h"
#include "hostdb/standin/StandInSession.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParamLines.h"
#include "platform/db/Statement.h"

namespace korva::db {

namespace {

// Number maps to Float even for whole values, and a column of unknown type is read as text.
FieldType fieldTypeOf(hostdb::ColumnType type)
{
    switch (type) {
    case hostdb::ColumnType::Number:
        return FieldType::Float;
    case hostdb::ColumnType::Date:
        return FieldType::DateTime;
    case hostdb::ColumnType::Text:
    case hostdb::ColumnType::Unknown:
        break;
    }
    return FieldType::String;
}

// Returns what the work returns, also when that is void. The message and code of an OracleError
// are kept; other exceptions pass through unchanged.
template <typename F> auto translatingErrors(F &&work)
{
    try {
        return work();
    } catch (const hostdb::OracleError &error) {
        throw DatabaseError(error.message(), error.code());
    }
}

class StandInQueryStatement final : public Statement
{
public:
    StandInQueryStatement(hostdb::StandInSession &session, const QString &text)
        : m_statement(translatingErrors(
              [&] { return std::make_unique<hostdb::StandInStatement>(session, text); }))
    {
    }

    void bind(const QString &name, const QVariant &value, FieldType) override
    {
        translatingErrors([&] { m_statement->bind(name, value); });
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

private:
    std::unique_ptr<hostdb::StandInStatement> m_statement;
};

} // namespace

StandInConnection::StandInConnection(const QStringList &params)
{
    m_session = translatingErrors([&] {
        return hostdb::StandInSession::open(paramLineValue(params, QStringLiteral("SERVER NAME")),
                                            paramLineValue(params, QStringLiteral("USER NAME")),
                                            paramLineValue(params, QStringLiteral("PASSWORD")));
    });
    // Reached only once the session is open; a failure leaves the constructor as a DatabaseError.
    m_open = true;
}

StandInConnection::~StandInConnection() = default;

std::unique_ptr<Statement> StandInConnection::prepare(const QString &text)
{
    // close() leaves the session object in place, so this flag alone is what refuses new
    // statements.
    if (!m_open)
        throw DatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"), 3114);
    return std::make_unique<StandInQueryStatement>(*m_session, text);
}

void StandInConnection::close()
{
    // The session is not released here but stays with the connection object, and closing again
    // changes nothing.
    m_open = false;
}

bool StandInConnection::isOpen() const
{
    return m_open;
}

} // namespace korva::db
