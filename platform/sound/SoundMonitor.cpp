/*
 * Keeps two process-wide counters, atomic so that several threads may count; reset() clears them
 * one after the other, not in one step.
 */
#include "platform/sound/SoundMonitor.h"

#include <atomic>

namespace korva::sound {

namespace {
std::atomic<int> s_plays{0};
std::atomic<int> s_beeps{0};
} // namespace

int SoundMonitor::plays()
{
    return s_plays;
}

int SoundMonitor::beeps()
{
    return s_beeps;
}

void SoundMonitor::reset()
{
    s_plays = 0;
    s_beeps = 0;
}

void SoundMonitor::countPlay()
{
    ++s_plays;
}

void SoundMonitor::countBeep()
{
    ++s_beeps;
}

} // namespace korva::sound
