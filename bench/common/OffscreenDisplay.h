#pragma once

// Lets a benchmark with windows run without a display unless a platform was chosen already.
class OffscreenDisplay
{
public:
    // Call before the application object is made.
    static void useUnlessChosen();
};
