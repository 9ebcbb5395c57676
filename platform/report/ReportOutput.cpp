/*
 * Creates and sets up the QPrinter that a report is painted on. The constructor reads the settings
 * and calls usePdf() or usePrinter(), which create the printer and record the target; it then
 * applies the paper layout to either kind. Both helpers must set m_printer or throw, because the
 * constructor uses it right after them.
 */
#include "platform/report/ReportOutput.h"

#include "platform/report/ReportError.h"
#include "platform/settings/Settings.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace korva::report {

namespace {

QPageLayout pageLayout(const PageSetup &page)
{
    // ExactMatch keeps an unusual paper size as given instead of replacing it with a standard size
    // close to it.
    const QPageSize size(QSizeF(page.paperWidth, page.paperHeight), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

} // namespace

ReportOutput::ReportOutput(const PageSetup &page)
{
    const QString pdf = Settings::text(QStringLiteral("report/pdf"));
    if (pdf.isEmpty())
        usePrinter(Settings::text(QStringLiteral("report/printer")));
    else
        usePdf(pdf);
    // Positions are measured from the paper's corner; the report keeps its own margins.
    m_printer->setFullPage(true);
    m_printer->setPageLayout(pageLayout(page));
}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
ReportOutput::~ReportOutput() = default;

void ReportOutput::usePdf(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // The folder is checked before a printer exists, so the error names the cause instead of a
    // later failure to start painting.
    if (!folder.isDir())
        throw ReportError(QStringLiteral("The folder of the PDF file \"%1\" does not exist")
                              .arg(path)
                              .toStdString());
    if (!folder.isWritable())
        throw ReportError(QStringLiteral("The folder of the PDF file \"%1\" cannot be written")
                              .arg(path)
                              .toStdString());
    m_target = freePdfPath(file.absoluteFilePath());
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(m_target);
}

void ReportOutput::usePrinter(const QString &name)
{
    const QPrinterInfo info =
        name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        throw ReportError(
            name.isEmpty()
                ? std::string("No printer is installed")
                : QStringLiteral("The printer \"%1\" is not installed").arg(name).toStdString());
    }
    // Taken from the printer found, so the caller gets a real name even when the setting is empty.
    m_target = info.printerName();
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::NativeFormat);
}

QString ReportOutput::freePdfPath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    // Only the last suffix is split off: "a.b.pdf" becomes "a.b-2.pdf", or "a.b-3.pdf" when that
    // exists too.
    const QString stem = file.absolutePath() + u'/' + file.completeBaseName();
    for (int n = 2;; ++n) {
        QString candidate = stem + u'-' + QString::number(n) + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace korva::report
