#pragma once

#include "platform/report/ReportElement.h"

#include <deque>

namespace korva::report {

// Bands in the order they appear on a page. The title comes once, on the first page below the
// page header; the summary once, after the last detail.
enum class BandKind
{
    PageHeader,
    Title,
    ColumnHeader,
    Detail,
    Summary,
    PageFooter
};

// A horizontal strip of the page printed as a whole: once per page, once per row or once per
// report.
class ReportBand
{
public:
    explicit ReportBand(BandKind kind, double height = 0.0);

    BandKind kind() const { return m_kind; }
    double height() const { return m_height; }
    void setHeight(double height);
    // A stretching band grows downwards with its memos, over as many pages as they need.
    bool stretches() const { return m_stretches; }
    void setStretches(bool stretches);

    // The reference stays valid for the band's lifetime.
    ReportElement &add(ReportElement element);
    const std::deque<ReportElement> &elements() const { return m_elements; }
    ReportElement *find(const QString &name);

private:
    BandKind m_kind;
    double m_height;
    bool m_stretches = false;
    std::deque<ReportElement> m_elements;
};

} // namespace korva::report
