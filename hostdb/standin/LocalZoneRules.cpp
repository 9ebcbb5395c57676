#include "hostdb/standin/LocalZoneRules.h"

#include <QByteArray>

namespace hostdb {

void LocalZoneRules::readOnce()
{
    // With TZ unset the C library looks at /etc/localtime again on every local-time conversion,
    // one file check per date read. Naming that same default file keeps the rules and lets it
    // read them once; Qt still reports the system zone for it.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

} // namespace hostdb
