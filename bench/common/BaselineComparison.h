#pragma once

#include "LatencySample.h"

#include <QString>

// Prints median and p99 of timings, each next to its ratio to a baseline measured in the same run.
class BaselineComparison
{
public:
    explicit BaselineComparison(LatencySample baseline, int nameWidth = 34,
                                QString unit = QStringLiteral("ms"));

    // One line: the name, the baseline's median and p99.
    void printBaseline(const QString &name) const;
    // One line: the name, the sample's median and p99, and both against the baseline's.
    void print(const QString &name, const LatencySample &sample) const;

    // value / baseline, the baseline taken as at least 1e-6 so that a zero never divides.
    static double ratio(double value, double baseline);

private:
    void printTimes(const QString &name, const LatencySample &sample) const;

    LatencySample m_baseline;
    int m_nameWidth;
    QString m_unit;
};
