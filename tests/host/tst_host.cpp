#include "tests/support/TestEnvironment.h"

#include "host/HostDatabase.h"
#include "host/HostOptions.h"
#include "host/HostWindow.h"
#include "host/ModuleLoader.h"
#include "host/VirtualReader.h"
#include "tests/platform/db/StandInFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

QString hostProgram()
{
    return QDir(qEnvironmentVariable("KORVA_BINARY_DIR")).filePath(u"bin/korva-host"_s);
}

} // namespace

class HostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void options_data();
    void options();
    void readerStepsKeepTheirOrder();
    void headlessRuns_data();
    void headlessRuns();
    void firstRunCreatesTheDemoDataSet();
    void failuresKeepThePasswordOut();
    void aFileThatIsNotADatabaseIsRefusedUntouched_data();
    void aFileThatIsNotADatabaseIsRefusedUntouched();
    void windowOffersTheModuleAndANewHandOver();
    void quittingEndsTheHostWhileTheReaderWindowIsOpen();

private:
    Run runHost(const QStringList &arguments, const QByteArray &password = {}) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<korva::test::StandInFile> m_file;
};

void HostTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<korva::test::StandInFile>();
}

Run HostTest::runHost(const QStringList &arguments, const QByteArray &password) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KORVA_DATABASE_USERNAME"_s, m_file->credentials().user);
    environment.insert(u"KORVA_DATABASE_PASSWORD"_s, password.isNull()
                                                         ? m_file->credentials().password
                                                         : QString::fromLatin1(password));
    environment.insert(u"KORVA_ROLE_PASSWORD"_s, m_file->credentials().rolePassword);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir->path());
    process.start(hostProgram(), arguments);
    if (!process.waitForFinished(120000))
        process.kill();
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

void HostTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("headless");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<QString>("error");

    QTest::newRow("window") << QStringList{} << false << 1 << QStringList{} << QString();
    QTest::newRow("headless with file") << QStringList{u"--headless"_s, u"--db"_s, u"x.db"_s}
                                        << true << 1 << QStringList{} << QString();
    QTest::newRow("language and scans")
        << QStringList{u"--language"_s, u"3"_s, u"--scan"_s, u"A1"_s, u"--scan"_s, u"B2"_s} << false
        << 3 << QStringList{u"A1"_s, u"B2"_s} << QString();
    QTest::newRow("language not a number") << QStringList{u"--language=two"_s} << false << 1
                                           << QStringList{} << u"--language needs a whole number"_s;
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << false << 1 << QStringList{}
                                    << u"Unknown option 'frobnicate'."_s;
    QTest::newRow("file without option")
        << QStringList{u"x.db"_s} << false << 1 << QStringList{} << u"Unexpected argument: x.db"_s;
    QTest::newRow("missing value") << QStringList{u"--db"_s} << false << 1 << QStringList{}
                                   << u"Missing value after '--db'."_s;
}

void HostTest::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, headless);
    QFETCH(int, language);
    QFETCH(QStringList, scans);
    QFETCH(QString, error);
    const HostOptions options = HostOptions::parse(QStringList{u"korva-host"_s} + arguments);
    QCOMPARE(options.error, error);
    if (!error.isEmpty())
        return;
    QCOMPARE(options.headless, headless);
    QCOMPARE(options.language, language);
    QCOMPARE(options.scans, scans);
}

void HostTest::readerStepsKeepTheirOrder()
{
    const HostOptions options = HostOptions::parse(
        {u"korva-host"_s, u"--reader-scan"_s, u"A1"_s, u"--scan"_s, u"T1"_s, u"--reader-unplug"_s,
         u"--reader-scan=B2"_s, u"--reader-plug"_s, u"--reader-scan"_s, u"C3"_s});

    QCOMPARE(options.error, QString());
    const QList<ReaderStep> expected{{ReaderStep::Kind::Scan, u"A1"_s},
                                     {ReaderStep::Kind::Unplug, QString()},
                                     {ReaderStep::Kind::Scan, u"B2"_s},
                                     {ReaderStep::Kind::Plug, QString()},
                                     {ReaderStep::Kind::Scan, u"C3"_s}};
    QCOMPARE(options.readerSteps, expected);
    QCOMPARE(options.scans, QStringList{u"T1"_s});
}

void HostTest::headlessRuns_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // the start of the last line of stderr

    QTest::newRow("defaults") << QStringList{} << 0 << u"DBSync ok language=1 company=1\n"_s
                              << QString();
    QTest::newRow("English, company 3")
        << QStringList{u"--language"_s, u"3"_s, u"--company"_s, u"3"_s} << 0
        << u"DBSync ok language=3 company=3\n"_s << QString();
    QTest::newRow("module missing") << QStringList{u"--module"_s, u"/nonexistent/lib.so"_s} << 1
                                    << QString() << u"korva-host: Cannot load the module"_s;
    QTest::newRow("bad option") << QStringList{u"--language"_s, u"x"_s} << 2 << QString()
                                << u"korva-host: --language needs a whole number"_s;
}

void HostTest::headlessRuns()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = runHost(QStringList{u"--headless"_s, u"--db"_s, m_file->path()} + arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
    const QString lastError = run.err.trimmed().section(u'\n', -1);
    QVERIFY2(lastError.startsWith(err), qPrintable(run.err));
}

void HostTest::firstRunCreatesTheDemoDataSet()
{
    const QString path = m_dir->filePath(u"demo/korva.db"_s);
    const Run first = runHost({u"--headless"_s, u"--db"_s, path, u"--screenshots"_s, u"shots"_s});
    QCOMPARE(first.out, u"DBSync ok language=1 company=1\n"_s);
    QCOMPARE(first.exitCode, 0);
    QVERIFY(QFile::exists(path));
    QVERIFY(QFile(m_dir->filePath(u"demo/barcodes.txt"_s)).size() > 0);
    QVERIFY(QFile(m_dir->filePath(u"shots/host.png"_s)).size() > 0);
    const Run second = runHost({u"--headless"_s, u"--db"_s, path, u"--language"_s, u"2"_s});
    QCOMPARE(second.out, u"DBSync ok language=2 company=1\n"_s);
}

void HostTest::failuresKeepThePasswordOut()
{
    const QByteArray wrong = "WRONG" + m_file->credentials().password.toLatin1();
    const Run denied = runHost({u"--headless"_s, u"--db"_s, m_file->path()}, wrong);
    QCOMPARE(denied.exitCode, 1);
    QVERIFY2(denied.err.contains(u"ORA-01017"_s), qPrintable(denied.err));
    QVERIFY(!denied.err.contains(QString::fromLatin1(wrong)));
    QVERIFY(!denied.out.contains(QString::fromLatin1(wrong)));

    QFile garbage(m_dir->filePath(u"garbage.db"_s));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is not a database");
    garbage.close();
    const Run notDatabase = runHost({u"--headless"_s, u"--db"_s, garbage.fileName()});
    QCOMPARE(notDatabase.exitCode, 1);
    QVERIFY2(notDatabase.err.contains(u" is not a stand-in database file"_s),
             qPrintable(notDatabase.err));
}

void HostTest::aFileThatIsNotADatabaseIsRefusedUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("this is not a database");
    QTest::newRow("a short start of a database") << QByteArray("SQLite format 3");
}

void HostTest::aFileThatIsNotADatabaseIsRefusedUntouched()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir->filePath(u"given.db"_s);
    QFile given(path);
    QVERIFY(given.open(QIODevice::WriteOnly));
    given.write(content);
    given.close();
    const Run run = runHost({u"--headless"_s, u"--db"_s, path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed().section(u'\n', -1),
             u"korva-host: "_s + path + u" is not a stand-in database file"_s);
    QVERIFY(given.open(QIODevice::ReadOnly));
    QCOMPARE(given.readAll(), content);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"given.db"_s});
}

void HostTest::windowOffersTheModuleAndANewHandOver()
{
    qputenv("KORVA_DATABASE_USERNAME", m_file->credentials().user.toLocal8Bit());
    qputenv("KORVA_DATABASE_PASSWORD", m_file->credentials().password.toLocal8Bit());
    HostDatabase database(m_file->path());
    ModuleLoader module(
        QDir(qEnvironmentVariable("KORVA_BINARY_DIR")).filePath(u"lib/libkorva_etiqueta.so"_s));
    int handOvers = 0;
    const auto handOver = [&] {
        database.writeHandOver(database.handOverParameters(2, 1));
        QCOMPARE(database.handOverRowsLeft(), 4);
        module.dbSync(database.handle());
        ++handOvers;
    };
    handOver();
    HostWindow window(module, handOver);
    window.show();
    auto *modal = window.findChild<QAction *>(u"Ex_F_ConsultaEtiqueta_modal"_s);
    auto *nonModal = window.findChild<QAction *>(u"Ex_F_ConsultaEtiqueta"_s);
    QVERIFY(modal && nonModal);
    QCOMPARE(modal->isEnabled(), module.symbol("Ex_F_ConsultaEtiqueta") != nullptr);
    window.findChild<QAction *>(u"actionDBSync"_s)->trigger();
    QCOMPARE(handOvers, 2);
    QCOMPARE(database.handOverRowsLeft(), 0);
    window.findChild<QAction *>(u"actionSair"_s)->trigger();
    QVERIFY(!window.isVisible());
    qunsetenv("KORVA_DATABASE_USERNAME");
    qunsetenv("KORVA_DATABASE_PASSWORD");
}

void HostTest::quittingEndsTheHostWhileTheReaderWindowIsOpen()
{
    qputenv("KORVA_DATABASE_USERNAME", m_file->credentials().user.toLocal8Bit());
    qputenv("KORVA_DATABASE_PASSWORD", m_file->credentials().password.toLocal8Bit());
    HostDatabase database(m_file->path());
    ModuleLoader module(
        QDir(qEnvironmentVariable("KORVA_BINARY_DIR")).filePath(u"lib/libkorva_etiqueta.so"_s));
    VirtualReader reader;
    QVERIFY2(reader.start(m_dir->path()), qPrintable(reader.errorString()));
    reader.show();
    HostWindow window(module, [] {});
    window.show();
    QTimer::singleShot(0, &window,
                       [&] { window.findChild<QAction *>(u"actionSair"_s)->trigger(); });
    // Only for a host that does not end: the test then fails instead of hanging.
    QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window.isVisible());
    qunsetenv("KORVA_DATABASE_USERNAME");
    qunsetenv("KORVA_DATABASE_PASSWORD");
}

KORVA_TEST_MAIN(HostTest)
#include "tst_host.moc"
