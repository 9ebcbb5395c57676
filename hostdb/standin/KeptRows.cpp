#include "hostdb/standin/KeptRows.h"

#include "hostdb/standin/StandInSession.h"

namespace hostdb {

KeptRows::KeptRows(StandInSession &session, const Translation &query)
    : m_session(session), m_sessionAlive(session.lifetime()), m_query(query)
{
    if (query.keptRows.isEmpty())
        return;
    m_table = session.keptRowsTable();
    m_steps = query.steps;
    for (SqliteStep &step : m_steps) {
        const qsizetype at = step.sql.indexOf(query.keptRows);
        if (at >= 0)
            step.sql.replace(at, query.keptRows.size(), m_table);
    }
}

KeptRows::~KeptRows()
{
    if (m_table.isEmpty() || m_sessionAlive.expired())
        return;
    m_session.dropKeptRows(m_table);
    m_session.returnKeptRowsTable(m_table);
}

const std::vector<SqliteStep> &KeptRows::steps() const
{
    return m_table.isEmpty() ? m_query.steps : m_steps;
}

void KeptRows::drop()
{
    if (!m_table.isEmpty() && !m_sessionAlive.expired())
        m_session.dropKeptRows(m_table);
}

} // namespace hostdb
