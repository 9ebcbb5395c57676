#include "tests/support/TestEnvironment.h"

#include "host/HostDatabase.h"
#include "host/HostOptions.h"
#include "host/HostWindow.h"
#include "host/ModuleLoader.h"
#include "host/ReaderCommand.h"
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
    void optionsThatDoNotFitAreRefused_data();
    void optionsThatDoNotFitAreRefused();
    void helpNamesTheProgramAndEveryForm();
    void readerStepsKeepTheirOrder();
    void readerCommandsKeepEveryByte_data();
    void readerCommandsKeepEveryByte();
    void headlessRuns_data();
    void headlessRuns();
    void firstRunCreatesTheDemoDataSet();
    void aNewFileOnlyInAnExistingFolder();
    void withoutAPasswordTheSettingIsNamed();
    void withoutADisplayTheWindowSaysHowToRun();
    void failuresKeepThePasswordOut();
    void aFileThatIsNotADatabaseIsRefusedUntouched_data();
    void aFileThatIsNotADatabaseIsRefusedUntouched();
    void windowOffersTheModuleAndANewHandOver();
    void quittingEndsTheHostWhileTheReaderWindowIsOpen();

private:
    enum Display
    {
        DisplayAsGiven,
        NoDisplay
    };
    Run runHost(const QStringList &arguments, const QByteArray &password = {},
                Display display = DisplayAsGiven) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<korva::test::StandInFile> m_file;
};

void HostTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<korva::test::StandInFile>();
}

Run HostTest::runHost(const QStringList &arguments, const QByteArray &password,
                      Display display) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KORVA_DATABASE_USERNAME"_s, m_file->credentials().user);
    environment.insert(u"KORVA_DATABASE_PASSWORD"_s, password.isNull()
                                                         ? m_file->credentials().password
                                                         : QString::fromLatin1(password));
    environment.insert(u"KORVA_ROLE_PASSWORD"_s, m_file->credentials().rolePassword);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    // As on a machine without a desktop session.
    environment.remove(u"XDG_RUNTIME_DIR"_s);
    if (display == NoDisplay) {
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
    }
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
        << QStringList{u"--headless"_s, u"--language"_s, u"3"_s, u"--scan"_s,
                       u"A1"_s,         u"--scan"_s,     u"B2"_s}
        << true << 3 << QStringList{u"A1"_s, u"B2"_s} << QString();
    QTest::newRow("language not a number") << QStringList{u"--language=two"_s} << false << 1
                                           << QStringList{} << u"--language needs a whole number"_s;
    const QString seeHelp = u" (korva-host --help lists the options)"_s;
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << false << 1 << QStringList{}
                                    << u"Unknown option 'frobnicate'."_s + seeHelp;
    QTest::newRow("file without option") << QStringList{u"x.db"_s} << false << 1 << QStringList{}
                                         << u"Unexpected argument: x.db"_s + seeHelp;
    QTest::newRow("missing value") << QStringList{u"--db"_s} << false << 1 << QStringList{}
                                   << u"Missing value after '--db'."_s + seeHelp;
}

void HostTest::optionsThatDoNotFitAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    const QString dialogs =
        u"(the dialogs are F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, "
        u"F_PesquisaGlobal5Report)"_s;
    QTest::newRow("language out of range")
        << QStringList{u"--language"_s, u"9"_s}
        << u"--language is 1 (Portuguese), 2 (Spanish) or 3 (English)"_s;
    QTest::newRow("language zero") << QStringList{u"--headless"_s, u"--language=0"_s}
                                   << u"--language is 1 (Portuguese), 2 (Spanish) or 3 (English)"_s;
    QTest::newRow("mark without search")
        << QStringList{u"--headless"_s, u"--mark"_s, u"2"_s} << u"--mark needs --search DIALOG"_s;
    QTest::newRow("word without search")
        << QStringList{u"--headless"_s, u"--word"_s, u"x"_s} << u"--word needs --search DIALOG"_s;
    QTest::newRow("cancel without search")
        << QStringList{u"--headless"_s, u"--cancel"_s} << u"--cancel needs --search DIALOG"_s;
    QTest::newRow("scan in the window")
        << QStringList{u"--scan"_s, u"001"_s} << u"--scan needs --headless"_s;
    QTest::newRow("search in the window")
        << QStringList{u"--search"_s, u"F_PesquisaGlobal"_s} << u"--search needs --headless"_s;
    QTest::newRow("screenshots in the window")
        << QStringList{u"--screenshots"_s, u"shots"_s} << u"--screenshots needs --headless"_s;
    QTest::newRow("mark in a single-select dialog")
        << QStringList{u"--headless"_s, u"--search"_s, u"F_PesquisaGlobal5"_s, u"--mark"_s, u"1"_s}
        << u"--mark needs the multi-select dialog (--search F_PesquisaGlobal5Report)"_s;
    QTest::newRow("active field in the first generation")
        << QStringList{u"--headless"_s, u"--search"_s, u"F_PesquisaGlobal"_s, u"--active-field"_s,
                       u"ATIVO"_s}
        << u"--active-field needs the multi-select dialog (--search F_PesquisaGlobal5Report)"_s;
    QTest::newRow("order field outside the grid dialog")
        << QStringList{u"--headless"_s, u"--search"_s, u"F_PesquisaGlobal2"_s, u"--order-field"_s,
                       u"CODIGO"_s}
        << u"--order-field needs the grid dialog (--search F_PesquisaGlobal5)"_s;
    QTest::newRow("multiple and single")
        << QStringList{u"--headless"_s, u"--search"_s, u"F_PesquisaGlobal5Report"_s,
                       u"--multiple"_s, u"--single-selection"_s}
        << u"--multiple needs no --single-selection"_s;
    QTest::newRow("word without a search row")
        << QStringList{u"--headless"_s, u"--search"_s, u"F_PesquisaGlobal2"_s,
                       u"--style"_s,    u"single"_s,   u"--word"_s,
                       u"x"_s}
        << u"--word needs the search row (--style word)"_s;
    QTest::newRow("unknown dialog") << QStringList{u"--headless"_s, u"--search"_s, u"F_Nada"_s}
                                    << u"--search names no dialog: F_Nada "_s + dialogs;
}

void HostTest::optionsThatDoNotFitAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QCOMPARE(HostOptions::parse(QStringList{u"korva-host"_s} + arguments).error, error);
    // The program says the same on stderr, with exit status 2 and nothing on stdout.
    const Run run = runHost(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, u"korva-host: "_s + error + u'\n');
}

void HostTest::helpNamesTheProgramAndEveryForm()
{
    const Run run = runHost({u"--help"_s});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(u"Usage: korva-host [options]\n"_s), qPrintable(run.out));
    for (const QString &form :
         {u"  korva-host [--db FILE]"_s, u"  korva-host --headless [--db FILE] [--scan CODE]"_s,
          u"  korva-host --headless [--db FILE] --search DIALOG"_s,
          u"  korva-host --check [--db FILE]"_s, u"  korva-host --version"_s, u"--reader-unplug"_s,
          u"--mark-all"_s})
        QVERIFY2(run.out.contains(form), qPrintable(form));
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
    const HostOptions options =
        HostOptions::parse({u"korva-host"_s, u"--headless"_s, u"--reader-scan"_s, u"A1"_s,
                            u"--scan"_s, u"T1"_s, u"--reader-unplug"_s, u"--reader-scan=B2"_s,
                            u"--reader-plug"_s, u"--reader-scan"_s, u"C3"_s});

    QCOMPARE(options.error, QString());
    const QList<ReaderStep> expected{{ReaderStep::Kind::Scan, u"A1"_s},
                                     {ReaderStep::Kind::Unplug, QString()},
                                     {ReaderStep::Kind::Scan, u"B2"_s},
                                     {ReaderStep::Kind::Plug, QString()},
                                     {ReaderStep::Kind::Scan, u"C3"_s}};
    QCOMPARE(options.readerSteps, expected);
    QCOMPARE(options.scans, QStringList{u"T1"_s});
}

void HostTest::readerCommandsKeepEveryByte_data()
{
    QTest::addColumn<ReaderStep>("step");
    QTest::newRow("digits") << ReaderStep{ReaderStep::Kind::Scan, u"001000006001"_s};
    QTest::newRow("GS1 with its symbology and GS bytes")
        << ReaderStep{ReaderStep::Kind::Scan, u"]C10107891234567895\x1d"
                                              "10L0001"_s};
    QTest::newRow("carriage return and line feed inside")
        << ReaderStep{ReaderStep::Kind::Scan, u"0010000\r\n06001"_s};
    QTest::newRow("Latin-1 letters and blanks") << ReaderStep{ReaderStep::Kind::Scan, u" Ção é "_s};
    QTest::newRow("unplug") << ReaderStep{ReaderStep::Kind::Unplug, QString()};
    QTest::newRow("plug") << ReaderStep{ReaderStep::Kind::Plug, QString()};
}

// Between the host and the reader's program a step is one line, whatever bytes its code holds.
void HostTest::readerCommandsKeepEveryByte()
{
    QFETCH(ReaderStep, step);
    const QByteArray line = reader_command::line(step);
    QCOMPARE(line.count('\n'), 1);
    QVERIFY(line.endsWith('\n'));
    QCOMPARE(reader_command::parse(line), std::optional<ReaderStep>(step));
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
    QVERIFY2(!run.err.contains(u"XDG_RUNTIME_DIR"_s), qPrintable(run.err));
}

void HostTest::firstRunCreatesTheDemoDataSet()
{
    QVERIFY(QDir(m_dir->path()).mkdir(u"demo"_s));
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

void HostTest::aNewFileOnlyInAnExistingFolder()
{
    const QString path = m_dir->filePath(u"nowhere/korva.db"_s);
    const Run run = runHost({u"--headless"_s, u"--db"_s, path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, u"korva-host: The folder "_s + m_dir->filePath(u"nowhere"_s) +
                          u" does not exist; --db names a new demo database only in an existing "
                          u"folder\n"_s);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(u"nowhere"_s)));
}

void HostTest::withoutAPasswordTheSettingIsNamed()
{
    const Run run = runHost({u"--headless"_s, u"--db"_s, m_file->path()}, ""_ba);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(u"korva-host: the setting database/password is not set (variable "
                                u"KORVA_DATABASE_PASSWORD or the settings file "_s),
             qPrintable(run.err));
}

void HostTest::withoutADisplayTheWindowSaysHowToRun()
{
    const Run run = runHost({u"--db"_s, m_file->path()}, {}, NoDisplay);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(u"korva-host: no display found"_s), qPrintable(run.err));
    QVERIFY2(run.err.contains(u"--headless"_s) && run.err.contains(u"xvfb-run"_s),
             qPrintable(run.err));
    QVERIFY2(!run.err.contains(u"Reinstalling"_s), qPrintable(run.err));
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
