#include "ErrorsHost.h"
#include "PdfDocument.h"
#include "ReportOutput.h"

#include "hostdb/standin/StandInClock.h"
#include "platform/ui/GridView.h"
#include "platform/ui/SpeedButton.h"
#include "screens/U_ProcessarContabilizacaoInconsistencia.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractItemModel>
#include <QTest>
#include <QTimeZone>

#include <memory>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;
using korva::test::PdfDocument;

namespace {

TF_ProcessarContabilizacaoInconsistencia *reportScreen(QWidget *window)
{
    return qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(window);
}

// A date as the server keeps it: a wall clock without a zone.
QDateTime wallClock(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// The inconsistency report on the days that started and ended summer time where the plants are
// (this test runs in America/Sao_Paulo): 4 November 2018 had no midnight, 16 February 2019 had
// 23:00 to 23:59 twice. Every date is listed and printed as kept, in the order of the dates.
class SummerTimeReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listsAndPrintsTheDatesAsKept();
    void periodIsTheServersDay_data();
    void periodIsTheServersDay();

private:
    void addPostings();
    // Posts, lists the grid's date column, prints and leaves.
    QStringList postAndPrint();

    std::unique_ptr<ErrorsHost> m_host;
    ReportOutput m_output;
};

void SummerTimeReportTest::initTestCase()
{
    QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("America/Sao_Paulo"));
}

void SummerTimeReportTest::init()
{
    m_host = std::make_unique<ErrorsHost>();
    m_output.start();
}

void SummerTimeReportTest::cleanup()
{
    hostdb::StandInClock::setWorkstationClock({});
    m_host.reset();
    m_output.finish();
}

void SummerTimeReportTest::addPostings()
{
    const struct
    {
        QDate date;
        QTime time;
    } dates[] = {
        {QDate(2019, 2, 17), QTime(0, 0)},   {QDate(2018, 11, 4), QTime(0, 30)},
        {QDate(2019, 2, 16), QTime(23, 30)}, {QDate(2018, 11, 4), QTime(0, 0)},
        {QDate(2018, 11, 3), QTime(23, 30)}, {QDate(2018, 11, 4), QTime(1, 0)},
    };
    int id = 1;
    for (const auto &date : dates) {
        m_host->addPending(id, 1, u"NS-%1"_s.arg(id), u"NFS"_s, QString::number(id),
                           u"Conta não cadastrada."_s, wallClock(date.date, date.time));
        ++id;
    }
}

QStringList SummerTimeReportTest::postAndPrint()
{
    QStringList dates;
    ModalAnswer answer([](QWidget *window) { return reportScreen(window) != nullptr; },
                       [&](QWidget *window) {
                           auto *screen = reportScreen(window);
                           const QAbstractItemModel *model = screen->cxGrid1DBTableView1->model();
                           for (int row = 0; row < model->rowCount(); ++row)
                               dates << model->index(row, 1).data().toString();
                           QTest::mouseClick(screen->B_Imprime, Qt::LeftButton);
                           QTest::mouseClick(screen->B_Sair, Qt::LeftButton);
                       });
    m_host->postAccounting();
    if (!answer.ok())
        qWarning("%s", qPrintable(answer.failure()));
    return dates;
}

void SummerTimeReportTest::listsAndPrintsTheDatesAsKept()
{
    addPostings();

    const QStringList listed = postAndPrint();

    const QStringList expected{u"03/11/2018 23:30:00"_s, u"04/11/2018"_s,
                               u"04/11/2018 00:30:00"_s, u"04/11/2018 01:00:00"_s,
                               u"16/02/2019 23:30:00"_s, u"17/02/2019"_s};
    QCOMPARE(listed, expected);
    const PdfDocument pdf(m_output.filePath(u"inconsistencias.pdf"_s));
    QVERIFY(pdf.isValid());
    const QString printed = pdf.layoutText();
    qsizetype from = 0;
    for (const QString &date : expected) {
        const qsizetype at = printed.indexOf(date + u' ', from);
        QVERIFY2(at >= 0, qPrintable(date + u'\n' + printed));
        from = at + date.size();
    }
}

void SummerTimeReportTest::periodIsTheServersDay_data()
{
    QTest::addColumn<QDateTime>("workstation");
    QTest::addColumn<QString>("period");

    // 01:00, the first minute after the skipped midnight.
    QTest::newRow("day without midnight")
        << QDateTime(QDate(2018, 11, 4), QTime(3, 0), Qt::UTC) << u"04/11/2018 a 04/11/2018"_s;
    // 23:30 the second time it comes.
    QTest::newRow("hour shown twice")
        << QDateTime(QDate(2019, 2, 17), QTime(2, 30), Qt::UTC) << u"16/02/2019 a 16/02/2019"_s;
}

void SummerTimeReportTest::periodIsTheServersDay()
{
    QFETCH(QDateTime, workstation);
    QFETCH(QString, period);
    const QDateTime local = workstation.toTimeZone(QTimeZone::systemTimeZone());
    hostdb::StandInClock::setWorkstationClock([=] { return local; });
    addPostings();

    postAndPrint();

    const PdfDocument pdf(m_output.filePath(u"inconsistencias.pdf"_s));
    const QString firstPage = pdf.layoutPages().value(0);
    QVERIFY2(firstPage.contains(period), qPrintable(firstPage));
}

KORVA_TEST_MAIN(SummerTimeReportTest)
#include "tst_horarioverao.moc"
