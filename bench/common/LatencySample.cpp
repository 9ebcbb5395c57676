#include "LatencySample.h"

#include <algorithm>

double LatencySample::quantile(double q) const
{
    if (m_values.empty())
        return 0;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const auto index = std::size_t(q * double(sorted.size()));
    return sorted[std::min(index, sorted.size() - 1)];
}
