#include "LatencyTimer.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Unit> double elapsedOf(const std::function<void()> &work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, Unit>(Clock::now() - start).count();
}

} // namespace

double LatencyTimer::millisecondsOf(const std::function<void()> &work)
{
    return elapsedOf<std::milli>(work);
}

double LatencyTimer::microsecondsOf(const std::function<void()> &work)
{
    return elapsedOf<std::micro>(work);
}

LatencySample LatencyTimer::repeat(int runs, const std::function<void()> &work)
{
    LatencySample sample;
    for (int i = 0; i < runs; ++i)
        sample.add(millisecondsOf(work));
    return sample;
}
