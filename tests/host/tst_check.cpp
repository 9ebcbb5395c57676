// korva-host --check as plant IT runs it: every statement of the module against a database, on
// the stand-in, on a copy missing a table, through QODBC, and with input it cannot use.
#include "host/HostOptions.h"
#include "host/ModuleStatements.h"
#include "hostdb/generator/DatabaseWriter.h"
#include "tests/platform/db/StandInFile.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using korva::test::countOnFile;
using korva::test::runOnFile;
using namespace Qt::StringLiterals;

namespace {

QStringList statementNames()
{
    QStringList names;
    for (const ModuleStatement &statement : moduleStatements())
        names << statement.name;
    return names;
}

// The names of the lines that did not pass, the summary left out.
QStringList failingNames(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines.mid(0, lines.size() - 1)) {
        if (!line.endsWith(u": ok"_s))
            names << line.section(u": "_s, 0, 0);
    }
    return names;
}

} // namespace

class CheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void checkTakesNoOtherStep_data();
    void checkTakesNoOtherStep();
    void everyStatementFileIsChecked();
    void everyStatementPassesOnTheStandInAndNothingIsWritten();
    void withoutDbTheSettingNamesTheServer();
    void aMissingTableFailsTheStatementsThatNameIt_data();
    void aMissingTableFailsTheStatementsThatNameIt();
    void inputItCannotUseGetsAClearMessage_data();
    void inputItCannotUseGetsAClearMessage();
    void throughOdbcItReportsWhatTheServerRefuses();

private:
    // The run of korva-host --check, its standard output as lines.
    struct Run
    {
        int exitCode = -1;
        QStringList lines;
        QString err;
    };
    Run check(const QStringList &arguments, const QString &password = {},
              const QString &backend = {}, const QString &serverName = {}) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<korva::test::StandInFile> m_file;
};

void CheckTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<korva::test::StandInFile>([](hostdb::DatabaseWriter &writer) {
        writer.insert(u"korva.erro_traducao"_s, {{u"ID_ERRO_TRADUCAO"_s, 1},
                                                 {u"ORDEM"_s, 1},
                                                 {u"TRECHO"_s, u"ORA-00942"_s},
                                                 {u"MENSAGEM"_s, u"Tabela inexistente."_s}});
        writer.insert(u"korva_fis.inconsistencia_contabilizacao"_s,
                      {{u"ID_INCONSISTENCIA"_s, 1},
                       {u"CODIGO_EMPRESA"_s, 1},
                       {u"DESCRICAO_ERRO"_s, u"kept"_s}});
    });
}

CheckTest::Run CheckTest::check(const QStringList &arguments, const QString &password,
                                const QString &backend, const QString &serverName) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KORVA_SETTINGS"_s, m_dir->filePath(u"none.ini"_s));
    environment.insert(u"KORVA_DATABASE_USERNAME"_s, m_file->credentials().user);
    environment.insert(u"KORVA_DATABASE_PASSWORD"_s,
                       password.isEmpty() ? m_file->credentials().password : password);
    environment.insert(u"KORVA_ROLE_PASSWORD"_s, m_file->credentials().rolePassword);
    if (!backend.isEmpty())
        environment.insert(u"KORVA_DATABASE_BACKEND"_s, backend);
    if (!serverName.isEmpty())
        environment.insert(u"KORVA_DATABASE_SERVERNAME"_s, serverName);
    const korva::test::ProgramRun run = korva::test::runProgram(
        QDir(qEnvironmentVariable("KORVA_BINARY_DIR")).filePath(u"bin/korva-host"_s),
        QStringList{u"--check"_s} + arguments, environment, m_dir->path(), 120000);
    return {run.exitCode, run.out.split(u'\n', Qt::SkipEmptyParts), run.err};
}

void CheckTest::checkTakesNoOtherStep_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("alone") << QStringList{} << QString();
    QTest::newRow("with its database") << QStringList{u"--db"_s, u"x.db"_s} << QString();
    QTest::newRow("headless too") << QStringList{u"--headless"_s} << QString();
    QTest::newRow("a scan") << QStringList{u"--scan"_s, u"A1"_s} << u"--scan needs no --check"_s;
    QTest::newRow("a search") << QStringList{u"--search"_s, u"F_PesquisaGlobal5"_s}
                              << u"--search needs no --check"_s;
    QTest::newRow("the virtual reader")
        << QStringList{u"--virtual-reader"_s} << u"--virtual-reader needs no --check"_s;
}

void CheckTest::checkTakesNoOtherStep()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const HostOptions options =
        HostOptions::parse(QStringList{u"korva-host"_s, u"--check"_s} + arguments);
    QCOMPARE(options.error.section(u" (korva-host --help"_s, 0, 0), error);
    if (error.isEmpty())
        QVERIFY(options.check && options.headless);
}

void CheckTest::everyStatementFileIsChecked()
{
    const QStringList names = statementNames();
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString &folder : {u"data"_s, u"devices"_s, u"labels"_s, u"screens"_s}) {
        const QStringList files = QDir(u":/sql/"_s + folder).entryList({u"*.sql"_s});
        QVERIFY2(!files.isEmpty(), qPrintable(folder));
        for (const QString &file : files) {
            const QString name = folder + u'/' + file.chopped(4);
            QVERIFY2(names.contains(name), qPrintable(name + u" is not checked"_s));
        }
    }
}

void CheckTest::everyStatementPassesOnTheStandInAndNothingIsWritten()
{
    const Run run = check({u"--db"_s, m_file->path()});
    QCOMPARE(run.exitCode, 0);
    QStringList expected{u"hand-over and DBSync: ok"_s, u"role KORVA_USER: ok"_s};
    for (const QString &name : statementNames())
        expected << name + u": ok"_s;
    expected << u"%1 checks: %1 ok, 0 failed"_s.arg(expected.size());
    QCOMPARE(run.lines, expected);
    QCOMPARE(countOnFile(m_file->path(), "korva_fis__inconsistencia_contabilizacao"), 1);
    QCOMPARE(countOnFile(m_file->path(), "korva__korva_session WHERE name LIKE '*BDE*%'"), 0);
}

void CheckTest::withoutDbTheSettingNamesTheServer()
{
    const Run run = check({}, {}, {}, m_file->path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.last(), u"%1 checks: %1 ok, 0 failed"_s.arg(run.lines.size() - 1));
    QVERIFY(!QFile::exists(m_dir->filePath(u"korva-demo.db"_s)));
}

void CheckTest::aMissingTableFailsTheStatementsThatNameIt_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("failing");

    QTest::newRow("boxes") << QByteArray("korva_pcp__lote_entrada")
                           << QStringList{u"labels/Q_Enderecamento"_s, u"labels/Q_LoteEntrada"_s,
                                          u"labels/Q_LoteEntradaDetalhe"_s,
                                          u"labels/Q_Operacoes"_s};
    QTest::newRow("companies") << QByteArray("korva_fis__empresa")
                               << QStringList{u"data/GetNomeEmpresa"_s};
    QTest::newRow("scale parameters")
        << QByteArray("korva_pcp__parametro_balanca")
        << QStringList{u"devices/CarregarParametrizacaoPeriferico"_s,
                       u"devices/CarregarParametrizacaoPerifericoItem"_s};
    // The hand-over fails; the statements are checked on the host's own connection.
    QTest::newRow("session table")
        << QByteArray("korva__korva_session")
        << QStringList{u"hand-over and DBSync"_s, u"data/GetParametrosBDE"_s,
                       u"data/GetParametrosBDEDelete"_s};
    QTest::newRow("accounting inconsistencies")
        << QByteArray("korva_fis__inconsistencia_contabilizacao")
        << QStringList{u"screens/Q_Inconsistencia"_s, u"screens/ZeraInconsistencia"_s};
}

void CheckTest::aMissingTableFailsTheStatementsThatNameIt()
{
    QFETCH(QByteArray, table);
    QFETCH(QStringList, failing);
    QVERIFY(runOnFile(m_file->path(), "ALTER TABLE " + table + " RENAME TO renamed_by_the_test"));
    const Run run = check({u"--db"_s, m_file->path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(failingNames(run.lines), failing);
    for (const QString &line : run.lines.filter(u"ORA-"_s))
        QVERIFY2(line.contains(u": Tabela inexistente. ["_s) &&
                     line.endsWith(u"ORA-00942: table or view does not exist]"_s),
                 qPrintable(line));
    QCOMPARE(run.lines.last(), u"%1 checks: %2 ok, %3 failed"_s.arg(run.lines.size() - 1)
                                   .arg(run.lines.size() - 1 - failing.size())
                                   .arg(failing.size()));
}

void CheckTest::inputItCannotUseGetsAClearMessage_data()
{
    QTest::addColumn<QString>("file"); // empty: the stand-in file
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << u"missing.db"_s << QByteArray() << QString()
                                  << u"missing.db does not exist"_s;
    QTest::newRow("not a database") << u"text.db"_s << QByteArray("no database here") << QString()
                                    << u"text.db is not a stand-in database file"_s;
    QTest::newRow("an SQLite file that is no stand-in")
        << u"other.db"_s << QByteArray() << QString() << u"ORA-01034: ORACLE not available"_s;
    QTest::newRow("wrong password") << QString() << QByteArray() << u"WRONG-Kx81"_s
                                    << u"ORA-01017: invalid username/password; logon denied"_s;
}

void CheckTest::inputItCannotUseGetsAClearMessage()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QString path = m_file->path();
    if (file == u"other.db"_s) {
        path = m_dir->filePath(file);
        QVERIFY(runOnFile(path, "CREATE TABLE other (a)"));
    } else if (!file.isEmpty()) {
        path = m_dir->filePath(file);
        if (!content.isEmpty()) {
            QFile given(path);
            QVERIFY(given.open(QIODevice::WriteOnly));
            given.write(content);
        }
    }
    const Run run = check({u"--db"_s, path}, password);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.lines.isEmpty());
    QVERIFY2(run.err.trimmed().endsWith(message), qPrintable(run.err));
    QVERIFY(password.isEmpty() || !run.err.contains(password));
    QCOMPARE(QFile::exists(m_dir->filePath(u"missing.db"_s)), false);
}

void CheckTest::throughOdbcItReportsWhatTheServerRefuses()
{
    QVERIFY2(QSqlDatabase::isDriverAvailable(u"QODBC"_s),
             "Qt's ODBC driver is missing (scripts/install-deps installs libqt6sql6-odbc)");
    // A plain SQLite server with a DUAL that holds a SYSDATE: the one statement it can answer.
    const QString server = m_dir->filePath(u"server.db"_s);
    QVERIFY(runOnFile(server, "CREATE TABLE dual (sysdate)"));
    const Run run =
        check({u"--db"_s, u"DRIVER=libsqlite3odbc.so;Database="_s + server}, {}, u"QODBC"_s);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.lines.contains(u"data/GetDataHoraServidor: ok"_s));
    QVERIFY(run.lines.contains(
        u"data/GetParametrosBDE: [SQLite]no such table: korva.korva_session (1)"_s));
    QVERIFY(
        run.lines.contains(u"hand-over and DBSync: [SQLite]near \"KORVA\": syntax error (1)"_s));
    QCOMPARE(failingNames(run.lines).size(), run.lines.size() - 2);
    QCOMPARE(run.lines.last(),
             u"%1 checks: 1 ok, %2 failed"_s.arg(run.lines.size() - 1).arg(run.lines.size() - 2));
}

QTEST_GUILESS_MAIN(CheckTest)
#include "tst_check.moc"
