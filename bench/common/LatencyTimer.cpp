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

void LatencyTimer::warm(int runs, const std::vector<IndexedWork> &works)
{
    for (int run = 0; run < runs; ++run)
        for (const IndexedWork &work : works)
            work(run);
}

std::vector<LatencySample>
LatencyTimer::interleaved(int runs, const std::vector<IndexedWork> &works, Unit unit)
{
    std::vector<LatencySample> samples(works.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t k = 0; k < works.size(); ++k) {
            const std::size_t w = (k + std::size_t(run)) % works.size();
            const auto once = [&] { works[w](run); };
            samples[w].add(unit == Unit::Milliseconds ? millisecondsOf(once)
                                                      : microsecondsOf(once));
        }
    }
    return samples;
}
