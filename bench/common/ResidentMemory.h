#pragma once

// The memory the benchmark's own process holds in RAM, as the system counts it.
class ResidentMemory
{
public:
    // Resident set in KB, or -1 when the system does not say.
    static long kilobytes();
};
