#include "PdfDocument.h"

#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/Credentials.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/module/ModuleLibrary.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/SqliteFile.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using korva::test::countOnFile;
using korva::test::errorOnFile;
using korva::test::ModalAnswer;

namespace {

void clickChild(QWidget *window, const QString &name)
{
    auto *button = window->findChild<QAbstractButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void sqliteOn(const QString &path, const QString &statement)
{
    const QString error = errorOnFile(path, statement.toUtf8());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

} // namespace

// The module as the host loads it: the error window and the inconsistency report reached from a
// failing database statement of the label inquiry screen.
class ExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void databaseErrorInAScreenShowsTheErrorWindow();
    void failedPostingInAScreenListsAndClearsTheInconsistencies();
    void aHostKilledWhileTheReportIsUpLeavesNoInconsistencyTwice();
    void aHostEndingWithoutLibExitEndsCleanly_data();
    void aHostEndingWithoutLibExitEndsCleanly();

private:
    void openInquiryAndRead(const QString &barcode);
    void postOnEveryReading();
    // Starts a host process that reads a box and waits on the report until killed, or leaves it
    // with --answer; returns the report's row count.
    int rowsInAHostsReport(QProcess &host, const QStringList &options);

    QTemporaryDir m_folder;
    QString m_path;
    hostdb::Credentials m_credentials = hostdb::Credentials::random();
    std::unique_ptr<korva::db::Database> m_host;
    std::unique_ptr<korva::test::ModuleLibrary> m_module;
};

void ExportTest::init()
{
    m_path = m_folder.filePath(QStringLiteral("host.db"));
    hostdb::Fixture::createSmall(m_path, m_credentials);
    qputenv("KORVA_REPORT_PDF", m_folder.filePath(QStringLiteral("relatorio.pdf")).toLocal8Bit());

    m_host = std::make_unique<korva::db::Database>();
    m_host->setAlias(QStringLiteral("HostDb"));
    m_host->setParams({QStringLiteral("SERVER NAME=") + m_path,
                       QStringLiteral("USER NAME=") + m_credentials.user,
                       QStringLiteral("PASSWORD=") + m_credentials.password});
    m_host->open();
    korva::db::Query company;
    company.setDatabaseName(QStringLiteral("HostDb"));
    company.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"));
    company.execute();

    m_module = std::make_unique<korva::test::ModuleLibrary>();
    QVERIFY2(m_module->isLoaded(), qPrintable(m_module->error()));
    m_module->dbSync(m_host->handle());
}

void ExportTest::cleanup()
{
    m_module.reset();
    m_host.reset();
    qunsetenv("KORVA_REPORT_PDF");
}

void ExportTest::openInquiryAndRead(const QString &barcode)
{
    auto open =
        reinterpret_cast<ExFConsultaEtiquetaFunction>(m_module->symbol("Ex_F_ConsultaEtiqueta"));
    QVERIFY(open);
    // The operator types a reading and presses Enter, then leaves the screen.
    ModalAnswer inquiry(
        ModalAnswer::byObjectName(QStringLiteral("F_ConsultaEtiqueta")),
        [&](QWidget *window) {
            auto *field = window->findChild<QLineEdit *>(QStringLiteral("edtCodBar"));
            QVERIFY(field);
            field->setFocus();
            QTest::keyClicks(field, barcode);
            QTest::keyClick(field, Qt::Key_Return);
            clickChild(window, QStringLiteral("B_Sair"));
        },
        10000);
    open(0, 1);
    KORVA_VERIFY_ANSWERED(inquiry);
}

void ExportTest::databaseErrorInAScreenShowsTheErrorWindow()
{
    sqliteOn(m_path, QStringLiteral("ALTER TABLE korva_pcp__parametro_codigo_barras RENAME TO "
                                    "guardada"));
    QString shown;
    ModalAnswer answer(ModalAnswer::byObjectName(QStringLiteral("F_Erro")), [&](QWidget *window) {
        shown = window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        clickChild(window, QStringLiteral("SpeedButton1"));
    });
    openInquiryAndRead(QStringLiteral("123456789012"));
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(shown,
             QStringLiteral("Tabela ou visão inexistente no banco de dados. Contate o suporte."));
}

void ExportTest::postOnEveryReading()
{
    // The host's database posts the pending entries as the screen reads; two of the company's
    // entries carry errors, so the posting fails with "CTB_ONLINE" in its message.
    sqliteOn(m_path,
             QStringLiteral("ALTER TABLE korva_pcp__parametro_codigo_barras RENAME TO guardada; "
                            "CREATE VIEW korva_pcp__parametro_codigo_barras AS SELECT * FROM "
                            "guardada WHERE korva_fis__pkg_contabilizacao__contabiliza() IS NULL"));
}

void ExportTest::failedPostingInAScreenListsAndClearsTheInconsistencies()
{
    postOnEveryReading();
    int rows = -1;
    ModalAnswer answer(
        ModalAnswer::byObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia")),
        [&](QWidget *window) {
            rows = window->findChild<QTableView *>(QStringLiteral("cxGrid1DBTableView1"))
                       ->model()
                       ->rowCount();
            clickChild(window, QStringLiteral("B_Imprime"));
            clickChild(window, QStringLiteral("B_Sair"));
        });
    openInquiryAndRead(QStringLiteral("123456789012"));
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(rows, 2);
    QCOMPARE(countOnFile(m_path, "korva_fis__inconsistencia_contabilizacao"), 0);
    const korva::test::PdfDocument pdf(m_folder.filePath(QStringLiteral("relatorio.pdf")));
    QVERIFY(pdf.layoutText().contains(QStringLiteral("Centro de custo inativo")));
}

int ExportTest::rowsInAHostsReport(QProcess &host, const QStringList &options)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVA_DATABASE_USERNAME"), m_credentials.user);
    environment.insert(QStringLiteral("KORVA_DATABASE_PASSWORD"), m_credentials.password);
    // The host leaves the module loaded or calls exit() on purpose: what it leaves behind is the
    // case under test, not a leak.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":detect_leaks=0"));
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QCoreApplication::applicationDirPath() + QStringLiteral("/errors_posting_host"),
               QStringList{m_path, QStringLiteral("123456789012")} + options);
    QByteArray line;
    while (!line.endsWith('\n') && host.waitForReadyRead(60000))
        line += host.readLine();
    const QByteArray prefix = "report up: ";
    if (!line.startsWith(prefix))
        return -1;
    return line.mid(prefix.size()).trimmed().toInt();
}

void ExportTest::aHostKilledWhileTheReportIsUpLeavesNoInconsistencyTwice()
{
    postOnEveryReading();
    for (int crash = 1; crash <= 2; ++crash) {
        QProcess host;
        QCOMPARE(rowsInAHostsReport(host, {}), 2);
        host.kill();
        QVERIFY(host.waitForFinished(30000));
        QCOMPARE(host.exitStatus(), QProcess::CrashExit);
        // The clearing never ran.
        QCOMPARE(countOnFile(m_path, "korva_fis__inconsistencia_contabilizacao"), 2);
    }
    QProcess host;
    QCOMPARE(rowsInAHostsReport(host, {QStringLiteral("--answer")}), 2);
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    QCOMPARE(countOnFile(m_path, "korva_fis__inconsistencia_contabilizacao"), 0);
}

void ExportTest::aHostEndingWithoutLibExitEndsCleanly_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("returning from main after the report")
        << QStringList{QStringLiteral("--answer"), QStringLiteral("--without-libexit")};
    QTest::newRow("exit() while the report is up") << QStringList{QStringLiteral("--exit")};
}

void ExportTest::aHostEndingWithoutLibExitEndsCleanly()
{
    QFETCH(QStringList, options);
    postOnEveryReading();
    QProcess host;
    QCOMPARE(rowsInAHostsReport(host, options), 2);
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
}

KORVA_TEST_MAIN(ExportTest)
#include "tst_export.moc"
