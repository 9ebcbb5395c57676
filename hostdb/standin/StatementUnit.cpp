#include "hostdb/standin/StatementUnit.h"

#include "hostdb/standin/SessionTransaction.h"

namespace hostdb {

StatementUnit::StatementUnit(SessionTransaction &transaction, bool writes)
    : m_transaction(transaction), m_unit(transaction.openUnit(writes))
{
}

StatementUnit::~StatementUnit()
{
    if (!m_released)
        m_transaction.undoUnit(m_unit);
}

void StatementUnit::release()
{
    m_transaction.closeUnit(m_unit);
    m_released = true;
}

} // namespace hostdb
