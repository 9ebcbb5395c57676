#pragma once

#include <QString>

namespace hostdb::sql {

// The names of Oracle's own SQL functions, so that one the stand-in lacks is refused by name
// rather than taken for an unknown identifier.
class OracleFunctionNames
{
public:
    // Called with arguments: BITAND(a, b).
    static bool isFunction(const QString &name);
    // Written without parentheses: CURRENT_TIMESTAMP, UID.
    static bool isNiladic(const QString &name);
};

} // namespace hostdb::sql
