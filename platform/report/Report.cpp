/*
 * Holds the parts of a report and starts its printing. print() opens a ReportOutput for the page
 * setup and passes its printer to render(), which leaves the paging to a ReportRenderer.
 */
#include "platform/report/Report.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"

#include <QPrinter>

namespace korva::report {

ReportBand &Report::band(BandKind kind)
{
    // An existing band is returned untouched, and map nodes do not move, so the reference survives
    // the creation of other bands.
    return m_bands.try_emplace(kind, kind).first->second;
}

const ReportBand *Report::findBand(BandKind kind) const
{
    const auto found = m_bands.find(kind);
    return found == m_bands.end() ? nullptr : &found->second;
}

ReportElement *Report::element(const QString &name)
{
    // The walk follows BandKind order, so a name used in two bands gives the element of the
    // earlier one.
    for (auto &[kind, band] : m_bands) {
        if (ReportElement *found = band.find(name))
            return found;
    }
    return nullptr;
}

void Report::setPipeline(DataPipeline *pipeline)
{
    m_pipeline = pipeline;
}

void Report::setDateFormat(const QString &format)
{
    m_dateFormat = format;
}

void Report::setOnBeforePrint(std::function<void()> handler)
{
    m_onBeforePrint = std::move(handler);
}

PrintedDocument Report::print()
{
    // Runs before the output is created, so the handler can still change the page setup.
    if (m_onBeforePrint)
        m_onBeforePrint();
    ReportOutput output(m_pageSetup);
    PrintedDocument printed;
    printed.target = output.target();
    printed.pageCount = render(output.printer(), QDateTime::currentDateTime());
    if (output.printer().printerState() == QPrinter::Error)
        throw ReportError(
            QStringLiteral("Printing to \"%1\" failed").arg(printed.target).toStdString());
    return printed;
}

int Report::render(QPagedPaintDevice &device, const QDateTime &printTime) const
{
    return ReportRenderer(*this, device, printTime.date().toString(m_dateFormat)).run();
}

} // namespace korva::report
