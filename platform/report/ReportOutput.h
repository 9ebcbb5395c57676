#pragma once

#include "platform/report/PageSetup.h"

#include <QString>

#include <memory>

class QPrinter;

namespace korva::report {

// The device a report goes to, chosen by the settings: a new PDF file when report/pdf names one,
// else the printer named by report/printer, else the default printer.
class ReportOutput
{
public:
    // Throws ReportError when the printer does not exist or no printer is installed.
    explicit ReportOutput(const PageSetup &page);
    ~ReportOutput();

    QPrinter &printer() { return *m_printer; }
    // The PDF file or the printer's name.
    const QString &target() const { return m_target; }

    // The path itself when it is free, else the first free "name-N.ext" (N from 2), so that
    // printing again gives a new document instead of overwriting the last one.
    static QString freePdfPath(const QString &path);

private:
    void usePdf(const QString &path);
    void usePrinter(const QString &name);

    std::unique_ptr<QPrinter> m_printer;
    QString m_target;
};

} // namespace korva::report
