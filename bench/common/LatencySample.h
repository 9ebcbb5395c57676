#pragma once

#include <QString>
#include <vector>

// Durations of repeated runs of one piece of work, in one unit, with their median and p99.
class LatencySample
{
public:
    explicit LatencySample(QString name = {}) : m_name(std::move(name)) {}

    void add(double duration) { m_values.push_back(duration); }
    QString name() const { return m_name; }
    std::size_t size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.empty(); }
    double median() const { return quantile(0.5); }
    double p99() const { return quantile(0.99); }
    // The value at rank floor(q * size) of the sorted durations; 0 when there are none.
    double quantile(double q) const;

private:
    QString m_name;
    std::vector<double> m_values;
};
