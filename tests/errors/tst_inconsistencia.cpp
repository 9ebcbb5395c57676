#include "ErrorsHost.h"
#include "PdfDocument.h"
#include "ReportOutput.h"
#include "WindowSpy.h"

#include "hostdb/standin/StandInClock.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"
#include "screens/U_Erro.h"
#include "screens/U_ProcessarContabilizacaoInconsistencia.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WorkstationLocale.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include <memory>
#include <optional>

using korva::test::ModalAnswer;
using korva::test::PdfDocument;

namespace {

const QString kInconsistencias = QStringLiteral("korva_fis__inconsistencia_contabilizacao");

TF_ProcessarContabilizacaoInconsistencia *reportScreen(QWidget *window)
{
    return qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(window);
}

ModalAnswer::Match isReportScreen()
{
    return [](QWidget *window) { return reportScreen(window) != nullptr; };
}

void leaveWithExit(QWidget *window)
{
    QTest::mouseClick(reportScreen(window)->B_Sair, Qt::LeftButton);
}

QString longDescription()
{
    QStringList words;
    for (int i = 0; words.join(u' ').size() < 420; ++i)
        words << QStringLiteral("conta%1").arg(i);
    return QStringLiteral("Início da descrição: ") + words.join(u' ') + QStringLiteral(" FIM");
}

// A row of the grid as one text, cells separated by '|'.
QString gridRow(const TF_ProcessarContabilizacaoInconsistencia *screen, int row)
{
    const QAbstractItemModel *model = screen->cxGrid1DBTableView1->model();
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
    return cells.join(u'|');
}

} // namespace

class InconsistenciaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void withoutInconsistenciesNothingIsShownAndTheTableIsCleared();
    void inconsistenciesAreListedModallyThenCleared_data();
    void inconsistenciesAreListedModallyThenCleared();
    void gridHasTheColumnsWidthsAndTotal();
    void totalInTheSeparatorsOfEachLocale_data();
    void totalInTheSeparatorsOfEachLocale();
    void reportPrintsEveryRowWhole();
    void reportPeriodIsTheServersDay();
    void printingTwicePrintsTwoDocuments();
    void companyZeroReadsAll();
    void ordinaryErrorWhileTheReportIsUpIsShownOverIt();
    void failingStepsOfTheAccountingBranch_data();
    void failingStepsOfTheAccountingBranch();
    void renders();

private:
    void addInconsistentPostings();
    void addManyLongPostings();
    // Posts, answers the report screen with the action and returns what the screen showed.
    void postAndAnswer(const ModalAnswer::Action &action);

    std::unique_ptr<ErrorsHost> m_host;
    ReportOutput m_output;
};

void InconsistenciaTest::init()
{
    m_host = std::make_unique<ErrorsHost>();
    m_output.start();
}

void InconsistenciaTest::cleanup()
{
    hostdb::StandInClock::setWorkstationClock({});
    m_host.reset();
    m_output.finish();
}

void InconsistenciaTest::addInconsistentPostings()
{
    const QDateTime day1(QDate(2026, 3, 2), QTime(9, 0));
    const QDateTime day2(QDate(2026, 3, 3), QTime(0, 0));
    m_host->addPending(1, 1, QStringLiteral("NS-104522"), QStringLiteral("NFS"),
                       QStringLiteral("104522"), QStringLiteral("Conta não cadastrada."), day2);
    m_host->addPending(2, 1, QStringLiteral("NE-88120"), QStringLiteral("NFE"),
                       QStringLiteral("88120"), longDescription(), day1);
    m_host->addPending(3, 1, QStringLiteral("NS-104523"), QStringLiteral("NFS"),
                       QStringLiteral("104523"), QVariant(), day1);
    m_host->addPending(4, 1, QStringLiteral("CT-12"), QStringLiteral("CTE"), QStringLiteral("12"),
                       QStringLiteral("Centro de custo inativo."), day1);
    // Another company's entry is not this session's posting.
    m_host->addPending(5, 2, QStringLiteral("NS-20011"), QStringLiteral("NFS"),
                       QStringLiteral("20011"), QStringLiteral("Período fechado."), day1);
}

void InconsistenciaTest::postAndAnswer(const ModalAnswer::Action &action)
{
    ModalAnswer answer(isReportScreen(), action);
    m_host->postAccounting();
    KORVA_VERIFY_ANSWERED(answer);
}

void InconsistenciaTest::withoutInconsistenciesNothingIsShownAndTheTableIsCleared()
{
    WindowSpy spy;
    m_host->throwInScreen(QStringLiteral("ORA-20001: CTB_ONLINE - nada pendente"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(spy.shown("QWidget"), 0);
    QCOMPARE(spy.released("TF_ProcessarContabilizacaoInconsistencia"), 1);
    QCOMPARE(m_host->count(kInconsistencias), 0);
}

void InconsistenciaTest::inconsistenciesAreListedModallyThenCleared_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("random password") << QString();
    // The posting's message holds the connection's password by chance.
    QTest::newRow("password ONLINE") << QStringLiteral("ONLINE");
    QTest::newRow("password CTB") << QStringLiteral("CTB");
}

void InconsistenciaTest::inconsistenciesAreListedModallyThenCleared()
{
    QFETCH(QString, password);
    if (!password.isEmpty()) {
        hostdb::Credentials credentials = hostdb::Credentials::random();
        credentials.password = password;
        m_host.reset();
        m_host = std::make_unique<ErrorsHost>(credentials);
    }
    addInconsistentPostings();
    WindowSpy spy;
    QStringList rows;
    int recorded = -1;
    postAndAnswer([&](QWidget *window) {
        recorded = m_host->count(kInconsistencias);
        const auto *screen = reportScreen(window);
        for (int row = 0; row < screen->cxGrid1DBTableView1->model()->rowCount(); ++row)
            rows << gridRow(screen, row);
        leaveWithExit(window);
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(recorded, 3);
    QCOMPARE(rows.size(), 3);
    // By date, then kind; the description cut at 250 characters.
    QCOMPARE(rows[0],
             QStringLiteral("1|02/03/2026 09:00:00|CT-12|CTE|12|Centro de custo inativo."));
    QCOMPARE(rows[1], QStringLiteral("1|02/03/2026 09:00:00|NE-88120|NFE|88120|") +
                          longDescription().left(250));
    QCOMPARE(rows[2], QStringLiteral("1|03/03/2026|NS-104522|NFS|104522|Conta não cadastrada."));
    QCOMPARE(spy.shown("TF_ProcessarContabilizacaoInconsistencia"), 1);
    QCOMPARE(spy.released("TF_ProcessarContabilizacaoInconsistencia"), 1);
    QCOMPARE(spy.shown("TF_Erro"), 0);
    QCOMPARE(m_host->count(kInconsistencias), 0);
    // The posting's own rows are the host's; only the recorded inconsistencies go.
    QCOMPARE(m_host->count(QStringLiteral("korva_fis__contabilizacao_pendente")), 5);
}

void InconsistenciaTest::gridHasTheColumnsWidthsAndTotal()
{
    addInconsistentPostings();
    QStringList captions;
    QList<int> widths;
    QString total;
    QString caption;
    postAndAnswer([&](QWidget *window) {
        auto *screen = reportScreen(window);
        caption = screen->windowTitle();
        const QHeaderView *header = screen->cxGrid1DBTableView1->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            captions << screen->cxGrid1DBTableView1->model()
                            ->headerData(column, Qt::Horizontal)
                            .toString();
            widths << header->sectionSize(column);
        }
        total = screen->cxGrid1Total->text();
        QTest::keyClick(screen->cxGrid1DBTableView1, Qt::Key_Escape);
    });
    QCOMPARE(caption, QStringLiteral("Inconsistências Contábeis"));
    QCOMPARE(captions, QStringList({QStringLiteral("Empresa"), QStringLiteral("Data"),
                                    QStringLiteral("Chave"), QStringLiteral("Espécie"),
                                    QStringLiteral("Documento"), QStringLiteral("Descrição")}));
    QCOMPARE(widths.mid(0, 5), QList<int>({76, 74, 69, 126, 146}));
    QVERIFY(widths[5] > 300);
    QCOMPARE(total, QStringLiteral("Total:3"));
}

void InconsistenciaTest::totalInTheSeparatorsOfEachLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("total");

    // The totals as a Brazilian workstation shows them.
    const struct
    {
        int rows;
        QString total;
    } counts[] = {{999, QStringLiteral("Total:999")}, {1234, QStringLiteral("Total:1.234")}};
    for (const korva::test::CheckedLocale &locale : korva::test::checkedLocales()) {
        for (const auto &count : counts)
            QTest::addRow("%s, %d rows", locale.name.constData(), count.rows)
                << locale.locale << locale.own << count.rows
                << korva::test::inSeparatorsOf(count.total, locale.locale);
    }
}

void InconsistenciaTest::totalInTheSeparatorsOfEachLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, own);
    QFETCH(int, rows);
    QFETCH(QString, total);
    std::optional<korva::test::WorkstationLocale> workstation;
    if (!own)
        workstation.emplace(locale);
    m_host->sqlite(
        QStringLiteral(
            "INSERT INTO korva_fis__contabilizacao_pendente (ID_CONTABILIZACAO, "
            "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "SELECT i, 1, '2026-03-02 09:00:00', 'NS-' || i, 'NFS', i, "
            "'Conta não cadastrada.' FROM n")
            .arg(rows));
    QString shown;
    postAndAnswer([&](QWidget *window) {
        shown = reportScreen(window)->cxGrid1Total->text();
        leaveWithExit(window);
    });
    QCOMPARE(shown, total);
}

void InconsistenciaTest::reportPeriodIsTheServersDay()
{
    // Late in the workstation's day, when the server is already in the next one.
    hostdb::StandInClock::setWorkstationClock(
        [] { return QDateTime(QDate(2026, 3, 5), QTime(23, 0)); });
    m_host->moveServerClock(2 * 60 * 60);
    addInconsistentPostings();

    postAndAnswer([&](QWidget *window) {
        QTest::mouseClick(reportScreen(window)->B_Imprime, Qt::LeftButton);
        leaveWithExit(window);
    });

    const PdfDocument pdf(m_output.filePath(QStringLiteral("inconsistencias.pdf")));
    const QString firstPage = pdf.layoutPages().value(0);
    QVERIFY2(firstPage.contains(QStringLiteral("06/03/2026 a 06/03/2026")), qPrintable(firstPage));
}

void InconsistenciaTest::addManyLongPostings()
{
    // Enough rows with long descriptions to need more than one page.
    for (int i = 0; i < 40; ++i) {
        m_host->addPending(100 + i, 1, QStringLiteral("NS-%1").arg(9000 + i), QStringLiteral("NFS"),
                           QString::number(9000 + i), longDescription(),
                           QDateTime(QDate(2026, 3, 4), QTime(8, 0)));
    }
}

void InconsistenciaTest::reportPrintsEveryRowWhole()
{
    addInconsistentPostings();
    addManyLongPostings();
    postAndAnswer([&](QWidget *window) {
        QTest::mouseClick(reportScreen(window)->B_Imprime, Qt::LeftButton);
        leaveWithExit(window);
    });
    const PdfDocument pdf(m_output.filePath(QStringLiteral("inconsistencias.pdf")));
    QVERIFY(pdf.pageCount() > 1);
    const QStringList pages = pdf.layoutPages();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (int page = 0; page < pages.size(); ++page) {
        const QString &text = pages[page];
        for (const QString &expected : QStringList{
                 QStringLiteral("Relação Inconsistências Contabilização"),
                 QStringLiteral("Empresa:"), QStringLiteral("FRIGORIFICO MODELO LTDA"),
                 QStringLiteral("Período:"), QString(today + QStringLiteral(" a ") + today),
                 QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"),
                 QStringLiteral("Espécie"), QStringLiteral("Documento"),
                 QStringLiteral("Descrição"), QStringLiteral("Korva - Sistemas Corporativos - RB"),
                 QStringLiteral("Emissão:"), QStringLiteral("Pag.:")}) {
            QVERIFY2(text.contains(expected), qPrintable(expected));
        }
        QVERIFY2(QRegularExpression(QStringLiteral("Pag\\.:\\s+%1\\s*$").arg(page + 1),
                                    QRegularExpression::MultilineOption)
                     .match(text)
                     .hasMatch(),
                 qPrintable(QString::number(page + 1)));
    }
    // Every description whole, past the 250 characters the grid shows.
    QString descriptions;
    for (const korva::test::PdfWord &word : pdf.words()) {
        if (word.box.left() >= 6.35 + 108.0 - 0.6)
            descriptions += word.text + u' ';
    }
    const QString whole = longDescription();
    QVERIFY(whole.size() > 250);
    QCOMPARE(descriptions.count(QStringLiteral("FIM")), 41);
    QVERIFY(descriptions.contains(whole.section(u' ', -8)));
    QVERIFY(descriptions.contains(QStringLiteral("Centro de custo inativo.")));
}

void InconsistenciaTest::printingTwicePrintsTwoDocuments()
{
    addInconsistentPostings();
    postAndAnswer([&](QWidget *window) {
        QTest::mouseClick(reportScreen(window)->B_Imprime, Qt::LeftButton);
        // Alt+letter is a shortcut of the active window.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_I, Qt::AltModifier);
        leaveWithExit(window);
    });
    const QStringList documents = QDir(m_output.path()).entryList({QStringLiteral("*.pdf")});
    QCOMPARE(documents.size(), 2);
    for (const QString &document : documents) {
        const PdfDocument pdf(m_output.filePath(document));
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(pdf.layoutText().contains(QStringLiteral("Conta não cadastrada.")));
    }
}

void InconsistenciaTest::companyZeroReadsAll()
{
    m_host->clickWith([] {
        korva::db::Query empresa;
        empresa.setDatabaseName(QStringLiteral("Data_Base"));
        empresa.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(0); END;"));
        empresa.execute();
    });
    for (int company = 1; company <= 2; ++company) {
        m_host->sqlite(QStringLiteral("INSERT INTO %1 (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, "
                                      "ESPECIE, DESCRICAO_ERRO) VALUES (%2, %2, "
                                      "'2026-03-02 00:00:00', 'NFS', 'empresa %2')")
                           .arg(kInconsistencias)
                           .arg(company));
    }
    QString company;
    int rows = 0;
    ModalAnswer answer(isReportScreen(), [&](QWidget *window) {
        auto *screen = reportScreen(window);
        company = screen->sEmpresaContabil;
        rows = screen->cxGrid1DBTableView1->model()->rowCount();
        QTest::mouseClick(screen->B_Imprime, Qt::LeftButton);
        leaveWithExit(window);
    });
    m_host->throwInScreen(QStringLiteral("ORA-20001: CTB_ONLINE - todas as empresas"));
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(company, QStringLiteral("<Todas>"));
    QCOMPARE(rows, 2);
    const PdfDocument pdf(m_output.filePath(QStringLiteral("inconsistencias.pdf")));
    QVERIFY(pdf.layoutText().contains(QStringLiteral("Empresa: <Todas>")));
    QCOMPARE(m_host->count(kInconsistencias), 0);
}

void InconsistenciaTest::ordinaryErrorWhileTheReportIsUpIsShownOverIt()
{
    addInconsistentPostings();
    const QString message = QStringLiteral("ORA-01400: erro de um temporizador");
    QString technical;
    WindowSpy spy;
    postAndAnswer([&](QWidget *window) {
        ModalAnswer error(ModalAnswer::byObjectName(QStringLiteral("F_Erro")), [&](QWidget *) {
            technical = F_Erro->sMensagemTecnica;
            QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton);
        });
        korva::ui::guard(nullptr, [&] { throw std::runtime_error(message.toStdString()); });
        KORVA_VERIFY_ANSWERED(error);
        QVERIFY(window->isVisible());
        leaveWithExit(window);
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(technical, message);
    QCOMPARE(spy.released("TF_ProcessarContabilizacaoInconsistencia"), 1);
    QCOMPARE(m_host->count(kInconsistencias), 0);
}

void InconsistenciaTest::failingStepsOfTheAccountingBranch_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("reportShown");
    QTest::addColumn<int>("reportsReleased");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<QString>("failure");
    // Recording fails: nothing else runs, the earlier rows stay.
    QTest::newRow("recording") << QStringLiteral("DROP TABLE korva_fis__contabilizacao_pendente")
                               << false << 0 << 1 << QStringLiteral("ORA-00942");
    // The report screen's creation fails: it is released and the table still cleared.
    QTest::newRow("report creation") << QStringLiteral("DROP TABLE korva_fis__empresa") << false
                                     << 1 << 0 << QStringLiteral("ORA-00942");
    // Clearing fails after the report was seen: the rows this run recorded stay, the earlier
    // one was replaced when they were recorded.
    QTest::newRow("clearing") << QStringLiteral("CREATE TRIGGER bloqueia BEFORE DELETE ON "
                                                "korva_fis__inconsistencia_contabilizacao WHEN "
                                                "OLD.DESCRICAO_ERRO <> 'de antes' BEGIN "
                                                "SELECT RAISE(ABORT, 'exclusao bloqueada'); END")
                              << true << 1 << 3 << QStringLiteral("exclusao bloqueada");
}

void InconsistenciaTest::failingStepsOfTheAccountingBranch()
{
    QFETCH(QString, fault);
    QFETCH(bool, reportShown);
    QFETCH(int, reportsReleased);
    QFETCH(int, rowsLeft);
    QFETCH(QString, failure);
    addInconsistentPostings();
    m_host->sqlite(QStringLiteral("INSERT INTO %1 (ID_INCONSISTENCIA, CODIGO_EMPRESA, "
                                  "DESCRICAO_ERRO) VALUES (900, 1, 'de antes')")
                       .arg(kInconsistencias));
    const QString message = QStringLiteral("ORA-20001: CTB_ONLINE - posting refused");
    m_host->sqlite(fault);

    WindowSpy spy;
    std::unique_ptr<ModalAnswer> report;
    if (reportShown)
        report = std::make_unique<ModalAnswer>(isReportScreen(), leaveWithExit);
    ModalAnswer shown(ModalAnswer::byObjectName(QStringLiteral("MessageDialog")),
                      ModalAnswer::clickButton(QStringLiteral("OK")), 10000);
    m_host->throwInScreen(message);
    KORVA_VERIFY_ANSWERED(shown);
    if (report)
        KORVA_VERIFY_ANSWERED(*report);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(shown.seenText().contains(failure), qPrintable(shown.seenText()));
    QCOMPARE(spy.shown("TF_ProcessarContabilizacaoInconsistencia"), reportShown ? 1 : 0);
    QCOMPARE(spy.released("TF_ProcessarContabilizacaoInconsistencia"), reportsReleased);
    QCOMPARE(spy.shown("TF_Erro"), 0);
    QCOMPARE(m_host->count(kInconsistencias), rowsLeft);
}

void InconsistenciaTest::renders()
{
    addInconsistentPostings();
    addManyLongPostings();
    postAndAnswer([&](QWidget *window) {
        QVERIFY(korva::test::renderToPng(window, korva::test::renderPath(QStringLiteral(
                                                     "TF_ProcessarContabilizacaoInconsistencia"))));
        QTest::mouseClick(reportScreen(window)->B_Imprime, Qt::LeftButton);
        leaveWithExit(window);
    });
    const PdfDocument pdf(m_output.filePath(QStringLiteral("inconsistencias.pdf")));
    QVERIFY(!pdf.renderPages(korva::test::renderPath(QStringLiteral("Relatorio")).chopped(4))
                 .isEmpty());
}

KORVA_TEST_MAIN(InconsistenciaTest)
#include "tst_inconsistencia.moc"
