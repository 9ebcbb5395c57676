#include "ReportOutput.h"

#include <QDir>
#include <QFile>

void ReportOutput::start() const
{
    qputenv("KORVA_REPORT_PDF", filePath(QStringLiteral("inconsistencias.pdf")).toLocal8Bit());
}

void ReportOutput::finish() const
{
    qunsetenv("KORVA_REPORT_PDF");
    for (const QString &file : QDir(path()).entryList(QDir::Files))
        QFile::remove(filePath(file));
}
