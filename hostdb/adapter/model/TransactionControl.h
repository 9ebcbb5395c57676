#pragma once

namespace hostdb {

// What COMMIT, ROLLBACK, SAVEPOINT and ROLLBACK TO ask of the session's transaction.
enum class TransactionControl
{
    None,
    Commit,
    Rollback,
    Savepoint,
    RollbackTo
};

} // namespace hostdb
