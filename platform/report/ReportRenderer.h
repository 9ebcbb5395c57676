#pragma once

#include "platform/report/BandLayout.h"
#include "platform/report/DeviceScale.h"

#include <QPainter>

class QPagedPaintDevice;

namespace korva::report {

class Report;

// Pages a report onto a device: headers and footer on every page, the title on the first, the
// details in row order broken across pages, the summary after the last.
class ReportRenderer
{
public:
    ReportRenderer(const Report &report, QPagedPaintDevice &device, const QString &printDate);

    // Returns the number of pages printed. Throws ReportError.
    int run();

private:
    void startPage();
    void printFixedBand(BandKind kind, qreal top);
    void printFlowingBand(const ReportBand &band);
    qreal bandHeight(BandKind kind) const;
    qreal regularBodyHeight() const;
    const DataPipeline *currentRow() const;

    const Report &m_report;
    QPagedPaintDevice &m_device;
    DeviceScale m_scale;
    QPainter m_painter;
    PageContext m_page;
    qreal m_pageTop = 0;
    qreal m_bodyBottom = 0;
    qreal m_y = 0;
    bool m_pageFresh = true;
};

} // namespace korva::report
