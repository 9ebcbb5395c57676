#pragma once

#include "platform/report/PageSetup.h"
#include "platform/report/ReportBand.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>

class QPagedPaintDevice;

namespace korva::report {

class DataPipeline;

// What one print produced.
struct PrintedDocument
{
    // The PDF file written, or the printer's name.
    QString target;
    int pageCount = 0;
};

// A banded report: page setup, bands with their elements, the rows to print and the print step.
class Report
{
public:
    PageSetup &pageSetup() { return m_pageSetup; }
    const PageSetup &pageSetup() const { return m_pageSetup; }

    // The band of that kind, created empty on first use; bands never asked for do not print.
    ReportBand &band(BandKind kind);
    const ReportBand *findBand(BandKind kind) const;
    // The element of that name in any band, or nullptr.
    ReportElement *element(const QString &name);

    // Not owned; without a pipeline the detail band does not print.
    void setPipeline(DataPipeline *pipeline);
    DataPipeline *pipeline() const { return m_pipeline; }
    // Qt date format of date fields and of the print date.
    void setDateFormat(const QString &format);
    const QString &dateFormat() const { return m_dateFormat; }
    // Runs just before the report is laid out, on every print.
    void setOnBeforePrint(std::function<void()> handler);

    // Prints on the printer of the setting report/printer (the default printer when empty), or
    // writes a new PDF file when the setting report/pdf names one. Throws ReportError.
    PrintedDocument print();
    // Lays the report out on a device already set to the report's paper; returns the page count.
    int render(QPagedPaintDevice &device, const QDateTime &printTime) const;

private:
    PageSetup m_pageSetup;
    std::map<BandKind, ReportBand> m_bands;
    DataPipeline *m_pipeline = nullptr;
    QString m_dateFormat = QStringLiteral("dd/MM/yyyy");
    std::function<void()> m_onBeforePrint;
};

} // namespace korva::report
