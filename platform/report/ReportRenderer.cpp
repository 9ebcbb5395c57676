/*
 * Lays out a report in one pass from top to bottom. m_y is the top of the next band in device
 * pixels: startPage() prints the fixed bands and leaves m_y below the headers, and
 * printFlowingBand() fills the space down to m_bodyBottom, starting pages as needed. m_pageFresh
 * is true until a flowing band is painted on the page. The page number is reset only in the
 * constructor, so a renderer serves a single run().
 */
#include "platform/report/ReportRenderer.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QPagedPaintDevice>

namespace korva::report {

ReportRenderer::ReportRenderer(const Report &report, QPagedPaintDevice &device,
                               const QString &printDate)
    : m_report(report), m_device(device),
      m_scale(DeviceScale::of(&device, report.pageSetup().marginLeft))
{
    const PageSetup &page = report.pageSetup();
    m_pageTop = m_scale.height(page.marginTop);
    // With paper 297 mm high, a bottom margin of 6.35 mm and a footer of 10 mm, the body ends
    // 280.65 mm from the top.
    m_bodyBottom =
        m_scale.height(page.paperHeight - page.marginBottom) - bandHeight(BandKind::PageFooter);
    m_page.pageNumber = 0;
    m_page.printDate = printDate;
}

int ReportRenderer::run()
{
    if (regularBodyHeight() <= 0)
        throw ReportError("The page header, column header and footer leave no room on the page");
    if (!m_painter.begin(&m_device))
        throw ReportError("The printer could not start the report");
    DataPipeline *rows = m_report.pipeline();
    // Must come before startPage(), whose bands already read the current row.
    if (rows)
        rows->first();
    startPage();
    if (const ReportBand *detail = m_report.findBand(BandKind::Detail); detail && rows) {
        for (; !rows->eof(); rows->next())
            printFlowingBand(*detail);
    }
    if (const ReportBand *summary = m_report.findBand(BandKind::Summary))
        printFlowingBand(*summary);
    m_painter.end();
    return m_page.pageNumber;
}

void ReportRenderer::startPage()
{
    // The painter starts on the first page, so a new one is requested only from the second on.
    if (m_page.pageNumber > 0)
        m_device.newPage();
    ++m_page.pageNumber;
    m_y = m_pageTop;
    printFixedBand(BandKind::PageHeader, m_y);
    if (m_page.pageNumber == 1)
        printFixedBand(BandKind::Title, m_y);
    printFixedBand(BandKind::ColumnHeader, m_y);
    // Printing the footer moves m_y to the bottom of the page, so the position below the headers
    // is saved and restored.
    const qreal headerBottom = m_y;
    printFixedBand(BandKind::PageFooter, m_bodyBottom);
    m_y = headerBottom;
    m_pageFresh = true;
}

void ReportRenderer::printFixedBand(BandKind kind, qreal top)
{
    const ReportBand *band = m_report.findBand(kind);
    if (!band)
        return;
    BandLayout layout(*band, currentRow(), m_report.dateFormat(), m_scale);
    m_y = top + layout.paintPiece(m_painter, top, layout.designHeight(), true, m_page);
}

void ReportRenderer::printFlowingBand(const ReportBand &band)
{
    BandLayout layout(band, currentRow(), m_report.dateFormat(), m_scale);
    const qreal needed = layout.naturalHeight();
    const qreal room = m_bodyBottom - m_y;
    // A band that fits on a page is kept together; a taller one starts where it is when its
    // design height still fits.
    const bool keepTogether = needed <= regularBodyHeight();
    // With a body of 800 pixels and 100 left, a band needing 300 moves to the next page, while one
    // needing 1000 with a design height of 60 starts here. A fresh page is not skipped, as that
    // would leave it without a flowing band.
    if (!m_pageFresh && (keepTogether ? needed > room : layout.designHeight() > room))
        startPage();
    for (;;) {
        m_y += layout.paintPiece(m_painter, m_y, m_bodyBottom - m_y, m_pageFresh, m_page);
        m_pageFresh = false;
        if (layout.finished())
            break;
        startPage();
    }
}

qreal ReportRenderer::bandHeight(BandKind kind) const
{
    const ReportBand *band = m_report.findBand(kind);
    return band ? m_scale.height(band->height()) : 0;
}

qreal ReportRenderer::regularBodyHeight() const
{
    // The title is left out because it takes room on the first page only.
    return m_bodyBottom - m_pageTop - bandHeight(BandKind::PageHeader) -
           bandHeight(BandKind::ColumnHeader);
}

const DataPipeline *ReportRenderer::currentRow() const
{
    const DataPipeline *rows = m_report.pipeline();
    return rows && !rows->eof() ? rows : nullptr;
}

} // namespace korva::report
