#include "BaselineComparison.h"

#include <algorithm>
#include <cstdio>

BaselineComparison::BaselineComparison(LatencySample baseline, int nameWidth, QString unit)
    : m_baseline(std::move(baseline)), m_nameWidth(nameWidth), m_unit(std::move(unit))
{
}

void BaselineComparison::printBaseline(const QString &name) const
{
    printTimes(name, m_baseline);
    std::printf("\n");
}

void BaselineComparison::print(const QString &name, const LatencySample &sample) const
{
    printTimes(name, sample);
    std::printf("  ratio median %.2f  p99 %.2f\n", ratio(sample.median(), m_baseline.median()),
                ratio(sample.p99(), m_baseline.p99()));
}

double BaselineComparison::ratio(double value, double baseline)
{
    return value / std::max(baseline, 1e-6);
}

void BaselineComparison::printTimes(const QString &name, const LatencySample &sample) const
{
    const QByteArray unit = m_unit.toUtf8();
    std::printf("%-*s median %9.3f %s  p99 %9.3f %s", m_nameWidth, qPrintable(name),
                sample.median(), unit.constData(), sample.p99(), unit.constData());
}
