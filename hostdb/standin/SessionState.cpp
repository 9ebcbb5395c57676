#include "hostdb/standin/SessionState.h"

namespace hostdb {

bool SessionState::mayReadHostTables() const
{
    return !requiresRole || enabledRoles.contains(QStringLiteral("KORVA_USER"));
}

} // namespace hostdb
