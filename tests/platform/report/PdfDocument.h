#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace korva::test {

// A word of a PDF page and its box in millimetres from the paper's top left corner.
struct PdfWord
{
    int page = 0;
    QString text;
    QRectF box;
};

// A PDF file as poppler's command line tools read it: layout text, words with their boxes, page
// sizes and rendered pages.
class PdfDocument
{
public:
    explicit PdfDocument(const QString &path);

    bool isValid() const { return !m_pageSizes.isEmpty(); }
    int pageCount() const { return int(m_pageSizes.size()); }
    QSizeF pageSize(int page) const { return m_pageSizes.value(page); }
    const QList<PdfWord> &words() const { return m_words; }
    QList<PdfWord> wordsOnPage(int page) const;
    // The first word with this text, or one with an empty text.
    PdfWord find(const QString &text, int page = 0) const;
    // pdftotext -layout, pages separated by form feeds.
    QString layoutText() const;
    QStringList layoutPages() const;
    // Writes each page as <prefix>-<n>.png (pdftoppm); returns the files written.
    QStringList renderPages(const QString &prefix, int dpi = 80) const;

private:
    void readWords();

    QString m_path;
    QList<QSizeF> m_pageSizes;
    QList<PdfWord> m_words;
};

} // namespace korva::test
