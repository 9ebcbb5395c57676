#pragma once

#include <QString>
#include <vector>

// Durations of repeated runs of one piece of work, in one unit, with their median and p99.
class LatencySample
{
public:
    explicit LatencySample(QString name = {}) : m_name(std::move(name)) {}

    void add(double duration) { m_values.push_back(duration); }
    // The other sample's runs after this one's: one sample of several runs of the same work.
    void append(const LatencySample &other)
    {
        m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
    }
    QString name() const { return m_name; }
    std::size_t size() const { return m_values.size(); }
    double at(std::size_t run) const { return m_values.at(run); }
    bool isEmpty() const { return m_values.empty(); }
    double median() const { return quantile(0.5); }
    double p99() const { return quantile(0.99); }
    // The value at rank floor(q * size) of the sorted durations; 0 when there are none.
    double quantile(double q) const;
    // Run by run, this sample's duration plus the other's: two pieces of work done one after the
    // other. Runs beyond the shorter sample are left out.
    LatencySample pairedSum(const LatencySample &other, QString name) const;

private:
    QString m_name;
    std::vector<double> m_values;
};
