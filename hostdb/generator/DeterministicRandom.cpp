#include "hostdb/generator/DeterministicRandom.h"

#include <cmath>

namespace hostdb {

quint64 DeterministicRandom::next()
{
    quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

qint64 DeterministicRandom::below(qint64 bound)
{
    return bound <= 0 ? 0 : qint64(next() % quint64(bound));
}

qint64 DeterministicRandom::between(qint64 low, qint64 high)
{
    return low + below(high - low + 1);
}

bool DeterministicRandom::chance(int percent)
{
    return below(100) < percent;
}

double DeterministicRandom::weight(double low, double high)
{
    const qint64 cents =
        qint64(std::llround(low * 100)) + below(qint64(std::llround((high - low) * 100)));
    return double(cents) / 100.0;
}

} // namespace hostdb
