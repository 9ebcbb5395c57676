// Prints a long banded report to PDF and, as the baseline measured in the same run, paints the
// same texts on the same kind of device with plain word-wrapped drawText calls. Each run of either
// makes its printer and writes a file of its own; after an untimed run of both, the two take turns
// going first. Prints median and p99 of both and their ratios.
#include "bench/common/BaselineComparison.h"
#include "bench/common/LatencyTimer.h"
#include "bench/common/OffscreenDisplay.h"
#include "platform/report/ModelPipeline.h"
#include "platform/report/Report.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace korva::report;

namespace {

// Between 20 and 79 words, repeating every 60 rows: row 0 has 20, row 59 has 79, row 60 has 20
// again. Row heights therefore vary, yet are the same in each run.
QString description(int row)
{
    QStringList words;
    for (int i = 0; i < 20 + row % 60; ++i)
        words << QStringLiteral("palavra%1").arg(i);
    return words.join(u' ');
}

std::unique_ptr<QStandardItemModel> rows(int count)
{
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    // These labels are the names by which the field and memo in printReport ask for their columns.
    model->setHorizontalHeaderLabels({QStringLiteral("CHAVE"), QStringLiteral("DESCRICAO_ERRO")});
    for (int row = 0; row < count; ++row) {
        // The model takes ownership of the items, so they are freed along with it.
        model->appendRow({new QStandardItem(QStringLiteral("NS-%1").arg(row)),
                          new QStandardItem(description(row))});
    }
    return model;
}

QFont arial(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

void configure(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Full page with zero margins puts the origin at the paper's corner, so millimetre positions
    // in paint count from there.
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

void printReport(QStandardItemModel *model, const QString &path)
{
    // The report keeps a pointer to the pipeline, so the pipeline is declared first and destroyed
    // last.
    ModelPipeline pipeline(model);
    Report report;
    report.pageSetup().marginBottom = 19.05;
    ReportBand &header = report.band(BandKind::PageHeader);
    header.setHeight(20);
    header.add(ReportElement::text(QStringLiteral("title"), QStringLiteral("Relação"),
                                   QRectF(100, 5, 97, 6), arial(14), Qt::AlignRight));
    ReportBand &detail = report.band(BandKind::Detail);
    detail.setHeight(3.7);
    // Descriptions of 20 words or more wrap over several lines in the memo, so the band has to
    // grow beyond its 3.7 mm.
    detail.setStretches(true);
    detail.add(ReportElement::field(QStringLiteral("key"), QStringLiteral("CHAVE"),
                                    QRectF(0, 0, 30, 3.7), arial(8)));
    // The same width and font size as the text box in paint, so both sides wrap in a column of
    // 85.5 mm. The distance of 108 mm from the key column matches as well.
    detail.add(ReportElement::memo(QStringLiteral("memo"), QStringLiteral("DESCRICAO_ERRO"),
                                   QRectF(108, 0, 85.5, 3.7), arial(8)));
    ReportBand &footer = report.band(BandKind::PageFooter);
    footer.setHeight(5);
    footer.add(ReportElement::systemVariable(QStringLiteral("page"), SystemVariable::PageNumber,
                                             QRectF(195, 0.5, 2.4, 3.7), arial(9), Qt::AlignRight));
    report.setPipeline(&pipeline);

    QPrinter printer(QPrinter::HighResolution);
    configure(printer, path);
    report.render(printer, QDateTime::currentDateTime());
}

// Each row's key and its word-wrapped text, a new page when the next row would not fit.
void paint(QStandardItemModel *model, QPrinter &printer)
{
    QPainter painter(&printer);
    // Device units per millimetre: at 1200 dots per inch about 47.2, so the 30 mm top starts near
    // unit 1417.
    const qreal mm = printer.logicalDpiY() / 25.4;
    // Tied to the printer, so the point size is resolved at its resolution and not the screen's.
    const QFont font(arial(8), &printer);
    painter.setFont(font);
    qreal y = 30 * mm;
    for (int row = 0; row < model->rowCount(); ++row) {
        // The box ends at 280 mm, and a row starts at 270 mm at the latest, so it has at least 10
        // mm of height.
        const QRectF box(114 * mm, y, 85.5 * mm, 280 * mm - y);
        QRectF used;
        painter.drawText(QRectF(6 * mm, y, 30 * mm, 4 * mm), Qt::AlignLeft,
                         model->item(row, 0)->text());
        // Fills in the rectangle the wrapped text took up, from which the next row's position
        // follows.
        painter.drawText(box, Qt::TextWordWrap, model->item(row, 1)->text(), &used);
        y += std::max(used.height(), 3.7 * mm);
        // Checked after the row is drawn: one starting at 268 mm and 9 mm high ends at 277, so the
        // next begins a new page at 30 mm.
        if (y > 270 * mm) {
            printer.newPage();
            y = 30 * mm;
        }
    }
    // Finishes the document while the printer, owned by the caller, still exists.
    painter.end();
}

void paintPlainly(QStandardItemModel *model, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer, path);
    paint(model, printer);
}

} // namespace

int main(int argc, char **argv)
{
    OffscreenDisplay::useUnlessChosen();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("rows"), QStringLiteral("Rows to print."), QStringLiteral("n"),
                      QStringLiteral("3000")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs of each."),
                      QStringLiteral("n"), QStringLiteral("9")});
    parser.process(app);
    const int count = parser.value(QStringLiteral("rows")).toInt();
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    QTemporaryDir folder;
    // Built once, outside the timers, and shared by both works, so neither is charged for making
    // the texts.
    const auto model = rows(count);
    // One file per work and run, for example plain-3.pdf, so no run overwrites another's output.
    const auto file = [&](const char *name, int run) {
        return folder.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(name)).arg(run));
    };
    const std::vector<LatencyTimer::IndexedWork> works = {
        [&](int run) { paintPlainly(model.get(), file("plain", run)); },
        [&](int run) { printReport(model.get(), file("report", run)); },
    };
    // Index -1 gives the cold runs file names of their own, such as plain--1.pdf.
    const double firstPlain = LatencyTimer::millisecondsOf([&] { works[0](-1); });
    const double firstReport = LatencyTimer::millisecondsOf([&] { works[1](-1); });
    const std::vector<LatencySample> samples = LatencyTimer::interleaved(runs, works);
    std::printf("rows %d, %d runs each, taking turns\n", count, runs);
    std::printf("first run, cold: plain drawText %.0f ms, banded report %.0f ms\n", firstPlain,
                firstReport);
    const BaselineComparison comparison(samples[0], 26);
    comparison.printBaseline(QStringLiteral("plain drawText (baseline)"));
    comparison.print(QStringLiteral("banded report"), samples[1]);
    return 0;
}
