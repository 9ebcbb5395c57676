#include "hostdb/standin/Savepoint.h"

#include "hostdb/standin/SqliteErrors.h"

#include <QSqlError>

namespace hostdb {

namespace {

OracleError errorOf(const QSqlError &error)
{
    return SqliteErrors::toOracle(error.nativeErrorCode().toInt(), error.databaseText());
}

} // namespace

Savepoint::Savepoint(const QSqlDatabase &db, const QString &name) : m_query(db), m_name(name)
{
    if (!m_query.exec(QStringLiteral("SAVEPOINT ") + m_name))
        throw errorOf(m_query.lastError());
}

Savepoint::~Savepoint()
{
    if (!m_released) {
        m_query.exec(QStringLiteral("ROLLBACK TO ") + m_name);
        m_query.exec(QStringLiteral("RELEASE ") + m_name);
    }
}

void Savepoint::release()
{
    if (!m_query.exec(QStringLiteral("RELEASE ") + m_name))
        throw errorOf(m_query.lastError());
    m_released = true;
}

} // namespace hostdb
