#pragma once

#include <QString>
#include <QTemporaryDir>

// The folder the inconsistency report prints into while a test runs; each test starts on it empty.
class ReportOutput
{
public:
    // KORVA_REPORT_PDF names the folder's "inconsistencias.pdf".
    void start() const;
    // KORVA_REPORT_PDF is unset and the folder emptied.
    void finish() const;

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};
