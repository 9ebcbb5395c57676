#include "PdfDocument.h"

#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace korva::test {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

QByteArray runTool(const QString &program, const QStringList &arguments)
{
    const ProgramRun run =
        runProgram(program, arguments, QProcessEnvironment::systemEnvironment(), {}, 60000);
    return run.exitCode == 0 ? run.out.toUtf8() : QByteArray();
}

double attribute(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().value(QLatin1String(name)).toDouble() * kMmPerPoint;
}

} // namespace

PdfDocument::PdfDocument(const QString &path) : m_path(path)
{
    readWords();
}

void PdfDocument::readWords()
{
    QXmlStreamReader xml(runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), m_path, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            m_pageSizes.append(QSizeF(attribute(xml, "width"), attribute(xml, "height")));
        } else if (xml.name() == QLatin1String("word")) {
            PdfWord word;
            word.page = int(m_pageSizes.size()) - 1;
            const QPointF topLeft(attribute(xml, "xMin"), attribute(xml, "yMin"));
            const QPointF bottomRight(attribute(xml, "xMax"), attribute(xml, "yMax"));
            word.box = QRectF(topLeft, bottomRight);
            word.text = xml.readElementText();
            m_words.append(word);
        }
    }
}

QList<PdfWord> PdfDocument::wordsOnPage(int page) const
{
    QList<PdfWord> found;
    for (const PdfWord &word : m_words) {
        if (word.page == page)
            found.append(word);
    }
    return found;
}

PdfWord PdfDocument::find(const QString &text, int page) const
{
    for (const PdfWord &word : m_words) {
        if (word.page == page && word.text == text)
            return word;
    }
    return {};
}

QString PdfDocument::layoutText() const
{
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), m_path, QStringLiteral("-")}));
}

QStringList PdfDocument::layoutPages() const
{
    QStringList pages = layoutText().split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList PdfDocument::renderPages(const QString &prefix, int dpi) const
{
    QDir().mkpath(QFileInfo(prefix).absolutePath());
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), m_path, prefix});
    const QFileInfo info(prefix);
    return QDir(info.absolutePath())
        .entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
}

} // namespace korva::test
