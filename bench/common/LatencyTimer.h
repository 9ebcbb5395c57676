#pragma once

#include "LatencySample.h"

#include <functional>

// Times runs of a piece of work on a steady clock, one by one or each into a LatencySample.
class LatencyTimer
{
public:
    static double millisecondsOf(const std::function<void()> &work);
    static double microsecondsOf(const std::function<void()> &work);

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
};
