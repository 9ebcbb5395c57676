#include "LatencySample.h"

#include <algorithm>
#include <cmath>

double LatencySample::quantile(double q) const
{
    if (m_values.empty())
        return 0;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const auto index = std::size_t(std::ceil(q * double(sorted.size()))) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}
