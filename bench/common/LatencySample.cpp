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

LatencySample LatencySample::pairedSum(const LatencySample &other, QString name) const
{
    LatencySample sum(std::move(name));
    for (std::size_t i = 0; i < std::min(m_values.size(), other.m_values.size()); ++i)
        sum.add(m_values[i] + other.m_values[i]);
    return sum;
}
