#pragma once

#include "hostdb/adapter/model/Translation.h"

#include <QString>
#include <memory>
#include <vector>

namespace hostdb {

class StandInSession;

// A query's steps with its kept rows in a temporary table of this cursor's own on the session.
class KeptRows
{
public:
    KeptRows(StandInSession &session, const Translation &query);
    ~KeptRows();
    KeptRows(const KeptRows &) = delete;
    KeptRows &operator=(const KeptRows &) = delete;

    const std::vector<SqliteStep> &steps() const;
    // Lets go of the rows once the cursor no longer reads them; never fails.
    void drop();

private:
    StandInSession &m_session;
    std::weak_ptr<const void> m_sessionAlive;
    const Translation &m_query;
    QString m_table;
    std::vector<SqliteStep> m_steps;
};

} // namespace hostdb
