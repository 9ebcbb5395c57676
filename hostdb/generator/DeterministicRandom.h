#pragma once

#include <QtGlobal>

namespace hostdb {

// A seeded generator (SplitMix64) that gives the same sequence on every platform and compiler.
class DeterministicRandom
{
public:
    explicit DeterministicRandom(quint64 seed) : m_state(seed) {}

    quint64 next();
    // 0 <= result < bound
    qint64 below(qint64 bound);
    qint64 between(qint64 low, qint64 high);
    bool chance(int percent);
    // A weight with two decimals in [low, high).
    double weight(double low, double high);

private:
    quint64 m_state;
};

} // namespace hostdb
