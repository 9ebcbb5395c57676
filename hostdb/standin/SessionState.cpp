#include "hostdb/standin/SessionState.h"

namespace hostdb {

bool SessionState::mayReadHostTables() const
{
    return !requiresRole || enabledRoles.contains(QStringLiteral("KORVA_USER"));
}

StandInClock SessionState::clock() const
{
    return StandInClock(db, clockOffsetSetting);
}

} // namespace hostdb
