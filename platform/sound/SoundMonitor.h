#pragma once

namespace korva::sound {

// Counts what the players did, so tests can tell a played sound from a beep.
class SoundMonitor final
{
public:
    static int plays();
    static int beeps();
    static void reset();

    static void countPlay();
    static void countBeep();
};

} // namespace korva::sound
