/*
 * Keeps a band's measures and its elements in the order they were added.
 */
#include "platform/report/ReportBand.h"

#include <algorithm>

namespace korva::report {

ReportBand::ReportBand(BandKind kind, double height) : m_kind(kind), m_height(height) {}

void ReportBand::setHeight(double height)
{
    m_height = height;
}

void ReportBand::setStretches(bool stretches)
{
    m_stretches = stretches;
}

ReportElement &ReportBand::add(ReportElement element)
{
    // A deque that grows at its end does not move its elements, so references returned earlier
    // stay valid.
    return m_elements.emplace_back(std::move(element));
}

ReportElement *ReportBand::find(const QString &name)
{
    // When several elements share a name, the first one added is found.
    const auto found = std::find_if(m_elements.begin(), m_elements.end(),
                                    [&](const ReportElement &e) { return e.name() == name; });
    return found == m_elements.end() ? nullptr : &*found;
}

} // namespace korva::report
