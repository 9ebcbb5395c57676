#pragma once

#include <QString>
#include <vector>

// Durations of repeated runs of one query, in microseconds, with their order statistics.
class LatencySample
{
public:
    explicit LatencySample(QString name) : m_name(std::move(name)) {}

    void add(double microseconds) { m_values.push_back(microseconds); }
    QString name() const { return m_name; }
    double median() const { return quantile(0.5); }
    double p99() const { return quantile(0.99); }
    double quantile(double q) const;

private:
    QString m_name;
    std::vector<double> m_values;
};
