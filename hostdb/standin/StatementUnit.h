#pragma once

#include <QtGlobal>

namespace hostdb {

class SessionTransaction;

// One statement's unit of work on the session's transaction: undone unless released. `writes`:
// the statement may write after it reads (a block, a statement of several steps).
class StatementUnit
{
public:
    explicit StatementUnit(SessionTransaction &transaction, bool writes = false);
    ~StatementUnit();
    StatementUnit(const StatementUnit &) = delete;
    StatementUnit &operator=(const StatementUnit &) = delete;

    void release();

private:
    SessionTransaction &m_transaction;
    quint64 m_unit;
    bool m_released = false;
};

} // namespace hostdb
