#pragma once

namespace hostdb {

// Has the C library read the workstation's local time rules once per process, not per date.
class LocalZoneRules
{
public:
    // Call first in main, before any thread starts.
    static void readOnce();
};

} // namespace hostdb
