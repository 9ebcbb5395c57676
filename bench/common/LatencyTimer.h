#pragma once

#include "LatencySample.h"

#include <functional>
#include <vector>

// Times runs of a piece of work on a steady clock, one by one or each into a LatencySample.
class LatencyTimer
{
public:
    static double millisecondsOf(const std::function<void()> &work);
    static double microsecondsOf(const std::function<void()> &work);

    enum class Unit
    {
        Milliseconds,
        Microseconds
    };
    using IndexedWork = std::function<void(int run)>;

    // Runs the work `runs` times, each run timed in milliseconds.
    static LatencySample repeat(int runs, const std::function<void()> &work);

    // Runs the work once for each item, in order, each run timed in milliseconds.
    template <typename Items, typename Work>
    static LatencySample forEach(const Items &items, Work work)
    {
        LatencySample sample;
        for (const auto &item : items)
            sample.add(millisecondsOf([&] { work(item); }));
        return sample;
    }

    // Runs every work once per run, untimed: the same caches for the timed runs that follow.
    static void warm(int runs, const std::vector<IndexedWork> &works);
    // Times every work once per run, the order turning by one from a run to the next so that
    // each goes first (and meets the colder caches) as often as the others; one sample per work.
    static std::vector<LatencySample> interleaved(int runs, const std::vector<IndexedWork> &works,
                                                  Unit unit = Unit::Milliseconds);
};
