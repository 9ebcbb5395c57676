#include "PdfDocument.h"

#include "platform/report/FieldText.h"
#include "platform/report/ModelPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportOutput.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace korva::report;
using korva::test::PdfDocument;
using korva::test::PdfWord;

namespace {

constexpr double kMargin = 6.35;
constexpr double kBottomMargin = 19.05;
constexpr double kPaperHeight = 296.9;
constexpr double kHeaderHeight = 20.0;
constexpr double kColumnHeaderHeight = 6.0;
constexpr double kFooterHeight = 5.0;
constexpr double kMemoLeft = 40.0;
constexpr double kMemoWidth = 85.5;
// pdftotext boxes follow the glyphs, not the layout boxes.
constexpr double kTolerance = 0.6;

double bodyTop()
{
    return kMargin + kHeaderHeight + kColumnHeaderHeight;
}

double bodyBottom()
{
    return kPaperHeight - kBottomMargin - kFooterHeight;
}

QFont arial(double points, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Rows of three fields: a key, a date and a text of any length.
std::unique_ptr<QStandardItemModel> rows(const QStringList &texts)
{
    auto model = std::make_unique<QStandardItemModel>(0, 3);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("CHAVE"), QStringLiteral("DATA"), QStringLiteral("TEXTO")});
    for (int i = 0; i < texts.size(); ++i) {
        QList<QStandardItem *> row;
        row << new QStandardItem << new QStandardItem << new QStandardItem;
        row[0]->setData(double(i + 1), Qt::EditRole);
        row[1]->setData(QDateTime(QDate(2026, 3, 1 + i % 28), QTime(0, 0)), Qt::EditRole);
        row[2]->setData(texts[i], Qt::EditRole);
        model->appendRow(row);
    }
    return model;
}

void addHeaders(Report &report)
{
    ReportBand &header = report.band(BandKind::PageHeader);
    header.setHeight(kHeaderHeight);
    header.add(ReportElement::text(QStringLiteral("title"), QStringLiteral("Listagem de Ensaio"),
                                   QRectF(99.7, 2.0, 97.2, 6.0), arial(14, true), Qt::AlignRight));
    header.add(ReportElement::line(QStringLiteral("rule"), QRectF(0, 10.0, 202.1, 0)));
    header.add(ReportElement::text(QStringLiteral("company"), QStringLiteral("-"),
                                   QRectF(15.6, 12.0, 113.2, 4.0), arial(9, false, true)));

    ReportBand &columns = report.band(BandKind::ColumnHeader);
    columns.setHeight(kColumnHeaderHeight);
    columns.add(ReportElement::text(QStringLiteral("h1"), QStringLiteral("Chave"),
                                    QRectF(0.8, 0.5, 12, 4), arial(8)));
    columns.add(ReportElement::text(QStringLiteral("h2"), QStringLiteral("Texto"),
                                    QRectF(kMemoLeft, 0.5, 20, 4), arial(8)));
}

void addDetail(Report &report)
{
    ReportBand &detail = report.band(BandKind::Detail);
    detail.setHeight(3.7);
    detail.setStretches(true);
    detail.add(ReportElement::field(QStringLiteral("key"), QStringLiteral("chave"),
                                    QRectF(0.5, 0, 11.1, 3.7), arial(8), Qt::AlignRight));
    detail.add(ReportElement::field(QStringLiteral("date"), QStringLiteral("DATA"),
                                    QRectF(13.2, 0, 17.0, 3.7), arial(8)));
    detail.add(ReportElement::memo(QStringLiteral("text"), QStringLiteral("TEXTO"),
                                   QRectF(kMemoLeft, 0, kMemoWidth, 3.7), arial(8)));
}

void addFooter(Report &report)
{
    ReportBand &footer = report.band(BandKind::PageFooter);
    footer.setHeight(kFooterHeight);
    footer.add(ReportElement::line(QStringLiteral("footerRule"), QRectF(0, 0, 202.1, 0)));
    footer.add(ReportElement::text(QStringLiteral("brand"), QStringLiteral("Rodape"),
                                   QRectF(0, 0.5, 40, 4), arial(9)));
    footer.add(ReportElement::systemVariable(QStringLiteral("printDate"), SystemVariable::PrintDate,
                                             QRectF(153.7, 0.5, 20, 4), arial(9)));
    footer.add(ReportElement::systemVariable(QStringLiteral("page"), SystemVariable::PageNumber,
                                             QRectF(195.0, 0.5, 2.4, 4), arial(9), Qt::AlignRight));
}

void setPaper(Report &report)
{
    PageSetup &page = report.pageSetup();
    page.paperWidth = 210.1;
    page.paperHeight = kPaperHeight;
    page.marginBottom = kBottomMargin;
}

struct TestReport
{
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<ModelPipeline> pipeline;
    Report report;

    explicit TestReport(const QStringList &texts) : model(rows(texts))
    {
        pipeline = std::make_unique<ModelPipeline>(model.get());
        setPaper(report);
        addHeaders(report);
        addDetail(report);
        addFooter(report);
        report.setPipeline(pipeline.get());
    }
};

QString words(int count, const QString &stem)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << stem + QString::number(i);
    return list.join(u' ');
}

QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

bool inMemoColumn(const PdfWord &word)
{
    return word.box.left() >= kMargin + kMemoLeft - kTolerance &&
           word.box.right() <= kMargin + kMemoLeft + kMemoWidth + kTolerance;
}

// The memo column's words in reading order.
QList<PdfWord> memoWords(const PdfDocument &pdf)
{
    QList<PdfWord> found;
    for (const PdfWord &word : pdf.words()) {
        const bool inBody = word.box.top() >= bodyTop() - kTolerance &&
                            word.box.bottom() <= bodyBottom() + kTolerance;
        if (inBody && word.box.left() >= kMargin + kMemoLeft - kTolerance)
            found.append(word);
    }
    std::stable_sort(found.begin(), found.end(), [](const PdfWord &a, const PdfWord &b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (qAbs(a.box.top() - b.box.top()) > 0.5)
            return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    });
    return found;
}

bool hasFooterWord(const PdfDocument &pdf, const QString &text, int page)
{
    const QList<PdfWord> onPage = pdf.wordsOnPage(page);
    return std::any_of(onPage.begin(), onPage.end(), [&](const PdfWord &word) {
        return word.text == text && word.box.top() >= bodyBottom();
    });
}

QString joined(const QList<PdfWord> &list)
{
    QString text;
    for (const PdfWord &word : list)
        text += word.text;
    return text;
}

} // namespace

class ReportEngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void fieldText_data();
    void fieldText();
    void freePdfPathNeverOverwrites();
    void printsEveryBandOnTheGivenPaper();
    void placesTextsAtTheirMillimetres_data();
    void placesTextsAtTheirMillimetres();
    void memoPrintsWholeOverAsManyPagesAsItNeeds_data();
    void memoPrintsWholeOverAsManyPagesAsItNeeds();
    void detailThatFitsAPageIsNeverSplit();
    void rowsFollowInPipelineOrder();
    void emptyPipelinePrintsHeadersAndFooter();
    void beforePrintRunsOnEveryPrintAndEachPrintIsANewDocument();
    void unprintableReportsFailClearly_data();
    void unprintableReportsFailClearly();
    void noPdfAndNoPrinterFailsClearly();

private:
    QString pdfPath(const QString &name) const
    {
        return m_dir.filePath(name + QStringLiteral(".pdf"));
    }
    PdfDocument printToPdf(Report &report, const QString &name);

    QTemporaryDir m_dir;
};

void ReportEngineTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("KORVA_SETTINGS", m_dir.filePath(QStringLiteral("none.ini")).toLocal8Bit());
}

void ReportEngineTest::init()
{
    qunsetenv("KORVA_REPORT_PDF");
    qunsetenv("KORVA_REPORT_PRINTER");
}

PdfDocument ReportEngineTest::printToPdf(Report &report, const QString &name)
{
    qputenv("KORVA_REPORT_PDF", pdfPath(name).toLocal8Bit());
    const PrintedDocument printed = report.print();
    PdfDocument pdf(printed.target);
    if (pdf.pageCount() != printed.pageCount)
        qWarning("pages printed %d, pages read %d", printed.pageCount, pdf.pageCount());
    return pdf;
}

void ReportEngineTest::fieldText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << QVariant() << QString();
    QTest::newRow("null text") << QVariant(QMetaType(QMetaType::QString)) << QString();
    QTest::newRow("date at midnight")
        << QVariant(QDateTime(QDate(2026, 1, 5), QTime(0, 0))) << QStringLiteral("05/01/2026");
    QTest::newRow("date with a time") << QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 5, 9)))
                                      << QStringLiteral("31/12/2026 23:05:09");
    QTest::newRow("plain date") << QVariant(QDate(1999, 7, 2)) << QStringLiteral("02/07/1999");
    QTest::newRow("whole float") << QVariant(1234.0) << QStringLiteral("1234");
    QTest::newRow("negative whole float") << QVariant(-7.0) << QStringLiteral("-7");
    QTest::newRow("fraction") << QVariant(2.5) << QStringLiteral("2.5");
    QTest::newRow("integer") << QVariant(42) << QStringLiteral("42");
    QTest::newRow("text") << QVariant(QStringLiteral("NF 12")) << QStringLiteral("NF 12");
}

void ReportEngineTest::fieldText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(korva::report::fieldText(value, QStringLiteral("dd/MM/yyyy")), expected);
}

void ReportEngineTest::freePdfPathNeverOverwrites()
{
    const QString path = pdfPath(QStringLiteral("free"));
    QCOMPARE(ReportOutput::freePdfPath(path), path);
    for (const QString &taken : {path, m_dir.filePath(QStringLiteral("free-2.pdf"))}) {
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(ReportOutput::freePdfPath(path), m_dir.filePath(QStringLiteral("free-3.pdf")));
}

void ReportEngineTest::printsEveryBandOnTheGivenPaper()
{
    TestReport test({QStringLiteral("primeira linha"), QStringLiteral("segunda linha")});
    const PdfDocument pdf = printToPdf(test.report, QStringLiteral("bands"));
    QCOMPARE(pdf.pageCount(), 1);
    // PDF pages are sized in whole points.
    QVERIFY(qAbs(pdf.pageSize(0).width() - 210.1) < 0.2);
    QVERIFY(qAbs(pdf.pageSize(0).height() - kPaperHeight) < 0.2);

    const QString text = pdf.layoutText();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString &expected :
         {QStringLiteral("Listagem de Ensaio"), QStringLiteral("Chave"), QStringLiteral("Texto"),
          QStringLiteral("01/03/2026"), QStringLiteral("02/03/2026"),
          QStringLiteral("primeira linha"), QStringLiteral("segunda linha"),
          QStringLiteral("Rodape"), today}) {
        QVERIFY2(text.contains(expected), qPrintable(expected));
    }
    QVERIFY(hasFooterWord(pdf, QStringLiteral("1"), 0));
}

void ReportEngineTest::placesTextsAtTheirMillimetres_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("edge");
    QTest::addColumn<double>("millimetres");
    // Distances from the paper's edge: the left margin plus the design position.
    QTest::newRow("right-aligned title")
        << QStringLiteral("Ensaio") << QStringLiteral("right") << kMargin + 196.9;
    QTest::newRow("italic label") << QStringLiteral("-") << QStringLiteral("left")
                                  << kMargin + 15.6;
    QTest::newRow("column heading")
        << QStringLiteral("Texto") << QStringLiteral("left") << kMargin + kMemoLeft;
    QTest::newRow("right-aligned field")
        << QStringLiteral("2") << QStringLiteral("right") << kMargin + 11.6;
    QTest::newRow("date field") << QStringLiteral("02/03/2026") << QStringLiteral("left")
                                << kMargin + 13.2;
    QTest::newRow("memo") << QStringLiteral("segunda") << QStringLiteral("left")
                          << kMargin + kMemoLeft;
    QTest::newRow("footer text") << QStringLiteral("Rodape") << QStringLiteral("left") << kMargin;
    QTest::newRow("title top") << QStringLiteral("Listagem") << QStringLiteral("below")
                               << kMargin + 2.0;
    QTest::newRow("footer top") << QStringLiteral("Rodape") << QStringLiteral("below")
                                << bodyBottom() + 0.5;
}

void ReportEngineTest::placesTextsAtTheirMillimetres()
{
    QFETCH(QString, word);
    QFETCH(QString, edge);
    QFETCH(double, millimetres);
    TestReport test({QStringLiteral("primeira linha"), QStringLiteral("segunda linha")});
    const PdfDocument pdf = printToPdf(test.report, QStringLiteral("places"));
    const PdfWord found = pdf.find(word);
    QVERIFY2(!found.text.isEmpty(), qPrintable(word));
    if (edge == u"left")
        QVERIFY2(qAbs(found.box.left() - millimetres) < kTolerance,
                 qPrintable(QString::number(found.box.left())));
    else if (edge == u"right")
        QVERIFY2(qAbs(found.box.right() - millimetres) < kTolerance,
                 qPrintable(QString::number(found.box.right())));
    else
        QVERIFY2(found.box.top() >= millimetres - 0.1 && found.box.top() < millimetres + 2.0,
                 qPrintable(QString::number(found.box.top())));
}

void ReportEngineTest::memoPrintsWholeOverAsManyPagesAsItNeeds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimumPages");
    QTest::addColumn<bool>("lineOfItsOwn");
    QTest::newRow("many words") << words(3000, QStringLiteral("termo")) << 3 << false;
    QTest::newRow("one word longer than the column")
        << QString(600, u'x') + u' ' + words(20, QStringLiteral("fim")) << 1 << false;
    QTest::newRow("own line breaks")
        << QStringList(200, QStringLiteral("linha")).join(u'\n') + QStringLiteral("\r\nultima") << 2
        << true;
    QTest::newRow("accents") << words(1500, QStringLiteral("ação")) << 2 << false;
}

void ReportEngineTest::memoPrintsWholeOverAsManyPagesAsItNeeds()
{
    QFETCH(QString, text);
    QFETCH(int, minimumPages);
    QFETCH(bool, lineOfItsOwn);
    TestReport test({text, QStringLiteral("depois")});
    const PdfDocument pdf = printToPdf(test.report, QStringLiteral("memo"));
    QVERIFY(pdf.pageCount() >= minimumPages);

    const QList<PdfWord> memo = memoWords(pdf);
    QCOMPARE(joined(memo), withoutBlanks(text) + QStringLiteral("depois"));
    for (const PdfWord &word : memo)
        QVERIFY2(inMemoColumn(word), qPrintable(word.text));
    for (int page = 0; page < pdf.pageCount(); ++page) {
        QVERIFY2(hasFooterWord(pdf, QString::number(page + 1), page),
                 qPrintable(QString::number(page + 1)));
        QVERIFY(!pdf.find(QStringLiteral("Listagem"), page).text.isEmpty());
    }
    if (lineOfItsOwn) {
        QSet<QPair<int, int>> lines;
        for (const PdfWord &word : memo)
            lines.insert({word.page, qRound(word.box.top() * 10)});
        QCOMPARE(lines.size(), memo.size());
    }
}

void ReportEngineTest::detailThatFitsAPageIsNeverSplit()
{
    QStringList texts;
    for (int i = 0; i < 120; ++i)
        texts << words(12 + i % 40, QStringLiteral("r%1p").arg(i));
    TestReport test(texts);
    const PdfDocument pdf = printToPdf(test.report, QStringLiteral("together"));
    QVERIFY(pdf.pageCount() > 2);
    for (int i = 0; i < texts.size(); ++i) {
        const QString stem = QStringLiteral("r%1p").arg(i);
        QSet<int> pages;
        int count = 0;
        for (const PdfWord &word : pdf.words()) {
            if (word.text.startsWith(stem)) {
                pages.insert(word.page);
                ++count;
            }
        }
        QCOMPARE(count, 12 + i % 40);
        QVERIFY2(pages.size() == 1, qPrintable(stem));
    }
}

void ReportEngineTest::rowsFollowInPipelineOrder()
{
    TestReport test(
        {QStringLiteral("alfa"), words(2500, QStringLiteral("meio")), QStringLiteral("omega")});
    const PdfDocument pdf = printToPdf(test.report, QStringLiteral("order"));
    const QList<PdfWord> memo = memoWords(pdf);
    QVERIFY(memo.size() > 2);
    QCOMPARE(memo.first().text, QStringLiteral("alfa"));
    QCOMPARE(memo.last().text, QStringLiteral("omega"));
    // The last row comes right below the end of the long one, not on a page of its own.
    QCOMPARE(memo.last().page, memo.at(memo.size() - 2).page);
}

void ReportEngineTest::emptyPipelinePrintsHeadersAndFooter()
{
    TestReport test({});
    const PdfDocument pdf = printToPdf(test.report, QStringLiteral("empty"));
    QCOMPARE(pdf.pageCount(), 1);
    const QString text = pdf.layoutText();
    QVERIFY(text.contains(QStringLiteral("Listagem de Ensaio")));
    QVERIFY(text.contains(QStringLiteral("Rodape")));
    QVERIFY(memoWords(pdf).isEmpty());
}

void ReportEngineTest::beforePrintRunsOnEveryPrintAndEachPrintIsANewDocument()
{
    TestReport test({QStringLiteral("linha")});
    int runs = 0;
    test.report.setOnBeforePrint([&] {
        ++runs;
        test.report.element(QStringLiteral("company"))
            ->setText(QStringLiteral("Empresa%1").arg(runs));
    });
    qputenv("KORVA_REPORT_PDF", pdfPath(QStringLiteral("twice")).toLocal8Bit());
    const PrintedDocument first = test.report.print();
    const PrintedDocument second = test.report.print();
    QCOMPARE(runs, 2);
    QVERIFY(first.target != second.target);
    QVERIFY(PdfDocument(first.target).layoutText().contains(QStringLiteral("Empresa1")));
    QVERIFY(PdfDocument(second.target).layoutText().contains(QStringLiteral("Empresa2")));
}

void ReportEngineTest::unprintableReportsFailClearly_data()
{
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<double>("headerHeight");
    QTest::addColumn<QString>("message");
    QTest::newRow("printer not installed") << QString() << QStringLiteral("Sala 3 Laser")
                                           << kHeaderHeight << QStringLiteral("Sala 3 Laser");
    QTest::newRow("PDF folder missing") << QStringLiteral("/nonexistent/folder/r.pdf") << QString()
                                        << kHeaderHeight << QStringLiteral("/nonexistent/folder");
    QTest::newRow("header taller than the page")
        << QStringLiteral("tall.pdf") << QString() << 400.0 << QStringLiteral("no room");
}

void ReportEngineTest::unprintableReportsFailClearly()
{
    QFETCH(QString, pdf);
    QFETCH(QString, printer);
    QFETCH(double, headerHeight);
    QFETCH(QString, message);
    if (!pdf.isEmpty() && !pdf.startsWith(u'/'))
        pdf = m_dir.filePath(pdf);
    if (!pdf.isEmpty())
        qputenv("KORVA_REPORT_PDF", pdf.toLocal8Bit());
    qputenv("KORVA_REPORT_PRINTER", printer.toLocal8Bit());
    TestReport test({QStringLiteral("linha")});
    test.report.band(BandKind::PageHeader).setHeight(headerHeight);
    try {
        test.report.print();
        QFAIL("printing did not fail");
    } catch (const ReportError &error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(message), error.what());
    }
}

void ReportEngineTest::noPdfAndNoPrinterFailsClearly()
{
    TestReport test({QStringLiteral("linha")});
    try {
        const PrintedDocument printed = test.report.print();
        QSKIP(qPrintable(QStringLiteral("a printer is installed here: ") + printed.target));
    } catch (const ReportError &error) {
        QCOMPARE(QString::fromStdString(error.what()), QStringLiteral("No printer is installed"));
    }
}

QTEST_MAIN(ReportEngineTest)
#include "tst_report.moc"
