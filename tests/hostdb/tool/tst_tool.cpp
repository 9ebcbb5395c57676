#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct Run
{
    int exitCode;
    QString out;
    QString err;
};

} // namespace

class ToolTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    const QString m_password = QStringLiteral("Senha-De-Teste-42");
    const QString m_rolePassword = QStringLiteral("Papel-De-Teste-43");

    QString database() const { return m_dir.filePath(QStringLiteral("korva.db")); }

    // Without site settings, as on a new user's machine: no $KORVA_SETTINGS, an empty home.
    enum class SiteSettings
    {
        Missing,
        None
    };

    Run run(const QStringList &arguments, const QString &input = {}, bool withPasswords = true,
            SiteSettings settings = SiteSettings::Missing)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KORVA_SETTINGS"),
                           m_dir.filePath(QStringLiteral("none.ini")));
        if (settings == SiteSettings::None) {
            environment.remove(QStringLiteral("KORVA_SETTINGS"));
            environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
            environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        }
        environment.remove(QStringLiteral("KORVA_DATABASE_USERNAME"));
        environment.remove(QStringLiteral("KORVA_DATABASE_PASSWORD"));
        environment.remove(QStringLiteral("KORVA_ROLE_PASSWORD"));
        if (withPasswords) {
            environment.insert(QStringLiteral("KORVA_DATABASE_PASSWORD"), m_password);
            environment.insert(QStringLiteral("KORVA_ROLE_PASSWORD"), m_rolePassword);
        }
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("KORVA_BINARY_DIR") +
                          QStringLiteral("/bin/korva-hostdb"),
                      arguments);
        if (!process.waitForStarted())
            return {-1, {}, QStringLiteral("korva-hostdb did not start")};
        process.write(input.toUtf8());
        process.closeWriteChannel();
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    Run sql(const QString &statement, const QStringList &options = {})
    {
        return run(QStringList{QStringLiteral("sql"), database()} + options, statement);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const Run created = run({u("create"), u("--size"), u("small"), u("--out"), database()});
        QVERIFY2(created.exitCode == 0, qPrintable(created.err));
        QVERIFY(QFile::exists(database()));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("barcodes.txt"))));
        QVERIFY(!created.out.contains(m_password));
    }

    void createdFileIsItsOwnersOnlyWithHashesOfTheCurrentWorkFactor()
    {
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser;
        QCOMPARE(QFile::permissions(database()), owner);
        // A session's journal files take the file's permissions.
        QVERIFY2(sql(u("select 1 X from dual")).exitCode == 0, "select");
        for (const QString &journal : QDir(m_dir.path()).entryList({u("korva.db-*")}))
            QCOMPARE(QFile::permissions(m_dir.filePath(journal)), owner);
        QVERIFY(QFile::permissions(m_dir.filePath(QStringLiteral("barcodes.txt"))) &
                QFileDevice::ReadOwner);

        sqlite3 *db = nullptr;
        QCOMPARE(
            sqlite3_open_v2(database().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT KIND, ITERATIONS FROM standin__account ORDER BY KIND", -1,
                           &statement, nullptr);
        QStringList accounts;
        while (sqlite3_step(statement) == SQLITE_ROW)
            accounts << u(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))) +
                            u(" ") + QString::number(sqlite3_column_int(statement, 1));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        QCOMPARE(accounts, QStringList({u("ROLE 600000"), u("USER 600000")}));
    }

    void createRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("size") << QStringList{u("create"), u("--size"), u("huge"), u("--out"),
                                             u("x.db")}
                              << u("--size is small or large");
        QTest::newRow("no output")
            << QStringList{u("create"), u("--size"), u("small")} << u("create needs --out DB");
        QTest::newRow("seed") << QStringList{u("create"), u("--seed"), u("abc"), u("--out"),
                                             u("x.db")}
                              << u("--seed needs a whole number");
        QTest::newRow("command") << QStringList{u("drop")} << u("usage:");
        QTest::newRow("a password on the command line")
            << QStringList{u("sql"), u("x.db"), u("--password"), u("Errada-99")}
            << u("set KORVA_DATABASE_PASSWORD");
    }

    void createRefusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }

    void createNeedsThePasswordSettings()
    {
        const QString other = m_dir.filePath(QStringLiteral("other.db"));
        const Run result = run({u("create"), u("--out"), other}, {}, false);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(u("database/password")), qPrintable(result.err));
        QVERIFY(result.err.contains(u("KORVA_DATABASE_PASSWORD")));
        QVERIFY(!QFile::exists(other));
    }

    void sqlPrintsTypedColumnsAndRows()
    {
        const Run result = sql(u("select RAZAO_SOCIAL NOME, Codigo_Empresa, null VAZIO from "
                                 "KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
                               {u("--bind"), u("empresa=1")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(u("NOME TEXT\tCODIGO_EMPRESA NUMBER\tVAZIO ")),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], u("Frigorífico Korva S.A.\t1\tNULL"));
    }

    void sqlRunsABlock()
    {
        const Run result = sql(u("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    }

    // A script runs as SQL*Plus runs one: ';' ends a statement at the end of a line, '/' alone on
    // a line ends a block (or a statement without ';'), and an error goes on to the next one.
    void sqlRunsAScriptStatementByStatement_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("out"); // how the output ends
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("create, write and read in one session")
            << u("create sequence korva_pcp.seq_script start with 9001;\n"
                 "insert into korva_pcp.familia (id_familia, descricao) values "
                 "(korva_pcp.seq_script.nextval, 'Script');\n"
                 "select id_familia, descricao from korva_pcp.familia where descricao = "
                 "'Script';")
            << u("rows affected: 1\nID_FAMILIA NUMBER\tDESCRICAO TEXT\n9001\tScript\n") << QString()
            << 0;
        QTest::newRow("a block ends at '/', its semicolons inside")
            << u("begin\n  update korva_pcp.familia set descricao = 'a;' where id_familia = 9001;\n"
                 "end;\n/\nselect descricao from korva_pcp.familia where id_familia = 9001\n/\n")
            << u("rows affected: 1\nDESCRICAO TEXT\na;\n") << QString() << 0;
        QTest::newRow("a semicolon inside text or after a comment ends nothing")
            << u("select 'x;\ny' T from dual; -- the end\n") << u("T TEXT\nx;\ny\n") << QString()
            << 0;
        QTest::newRow("an error goes on to the next statement")
            << u("select 1 from korva.nada;\nselect 2 N from dual;\n") << u("N NUMBER\n2\n")
            << u("ORA-00942: table or view does not exist\n") << 1;
    }

    void sqlRunsAScriptStatementByStatement()
    {
        QFETCH(QString, script);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, exitCode);
        const Run result = sql(script);
        QVERIFY2(result.out.endsWith(out), qPrintable(result.out));
        QCOMPARE(result.err, err);
        QCOMPARE(result.exitCode, exitCode);
    }

    void theSmallDataSetHoldsASequenceAfterItsBoxes()
    {
        const Run result = sql(u("select korva_pcp.seq_lote_entrada.nextval N from dual;\n"
                                 "select korva_pcp.seq_lote_entrada.currval N from dual;\n"
                                 "select max(id_lote_entrada) + 1 N from korva_pcp.lote_entrada;"));
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[1], lines[5]);
        QCOMPARE(lines[3], lines[5]);
    }

    // Oracle's errors come before the statement runs; what is read of the input is bounded.
    void sqlBoundsItsInput_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("a literal of 4000 bytes")
            << u("select '") + QString(4000, u'x') + u("' X from dual") << 0
            << u("X TEXT\n") + QString(4000, u'x') + u'\n' << QString();
        QTest::newRow("a literal of 4001 bytes")
            << u("select '") + QString(4001, u'x') + u("' X from dual") << 1 << QString()
            << u("ORA-01704: string literal too long\n");
        QTest::newRow("a literal of 2 MB")
            << u("select '") + QString(2 << 20, u'x') + u("' X from dual") << 2 << QString()
            << u("korva-hostdb: the statement on standard input is longer than 1048576 "
                 "bytes\n");
    }

    void sqlBoundsItsInput()
    {
        QFETCH(QString, statement);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run result = sql(statement);
        QCOMPARE(result.err, err);
        QCOMPARE(result.out, out);
        QCOMPARE(result.exitCode, exitCode);
    }

    void sqlLeavesAnotherProgramsDatabaseAsItIs()
    {
        const QString other = m_dir.filePath(QStringLiteral("other.db"));
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(other.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('kept')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
        QFile file(other);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        const Run result = run({u("sql"), other}, u("select 1 X from dual"));
        QCOMPARE(result.err, u("ORA-01034: ORACLE not available\n"));
        QCOMPARE(result.exitCode, 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void sqlReportsOracleErrors_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown table") << u("select * from KORVA.NADA") << QStringList{}
                                       << u("ORA-00942: table or view does not exist\n");
        QTest::newRow("wrong login")
            << u("select 1 X from dual") << QStringList{u("--user"), u("ninguem")}
            << u("ORA-01017: invalid username/password; logon denied\n");
        QTest::newRow("missing bind") << u("select :x X from dual") << QStringList{}
                                      << u("ORA-01008: not all variables bound\n");
    }

    void sqlReportsOracleErrors()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const Run result = sql(statement, options);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, message);
        QVERIFY(result.out.isEmpty());
    }

    void sqlNamesAFileThatIsNotThere()
    {
        const QString missing = m_dir.filePath(QStringLiteral("nada.db"));
        const Run result = run({u("sql"), missing}, u("select 1 X from dual"));
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, u("ORA-12154: TNS:could not resolve the connect identifier specified\n"
                               "korva-hostdb: no stand-in database file ") +
                                 missing + u("\n"));
        QVERIFY(!QFile::exists(missing));
    }

    void sqlWithoutAPasswordNamesTheSetting()
    {
        const Run result = run({u("sql"), database()}, u("select 1 X from dual"), false);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, u("the setting database/password is not set (variable "
                               "KORVA_DATABASE_PASSWORD or the settings file ") +
                                 m_dir.filePath(QStringLiteral("none.ini")) + u(")\n"));
    }

    // The demo's settings beside its file are found without $KORVA_SETTINGS, but only when they
    // are the user's own and private.
    void sqlFindsTheSettingsBesideTheFile_data()
    {
        QTest::addColumn<QFileDevice::Permissions>("permissions");
        QTest::addColumn<int>("exitCode");
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QTest::newRow("private") << owner << 0;
        QTest::newRow("readable by others") << (owner | QFileDevice::ReadOther) << 1;
    }

    void sqlFindsTheSettingsBesideTheFile()
    {
        QFETCH(QFileDevice::Permissions, permissions);
        QFETCH(int, exitCode);
        QFile settings(m_dir.filePath(QStringLiteral("korva.ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[database]\npassword=" + m_password.toUtf8() + "\n");
        settings.close();
        QVERIFY(settings.setPermissions(permissions));
        const Run result =
            run({u("sql"), database()}, u("select 1 X from dual"), false, SiteSettings::None);
        QVERIFY(settings.remove());
        QCOMPARE(result.exitCode, exitCode);
        if (exitCode == 0)
            QCOMPARE(result.out, u("X NUMBER\n1\n"));
        else
            QVERIFY2(result.err.contains(u("database/password is not set")),
                     qPrintable(result.err));
    }

    void helpDescribesTheCommandsAndSettings()
    {
        const Run result = run({u("--help")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        for (const char *text :
             {"usage: korva-hostdb create --size small|large --out DB",
              "korva-hostdb sql DB [--bind NAME=VALUE]", "--seed N", "--bind", "--user U",
              "KORVA_DATABASE_PASSWORD", "KORVA_ROLE_PASSWORD", "KORVA_SETTINGS", "Exit status"})
            QVERIFY2(result.out.contains(u(text)), text);
        const Run bare = run({});
        QCOMPARE(bare.exitCode, 2);
        QVERIFY2(bare.err.contains(u("korva-hostdb --help")), qPrintable(bare.err));
    }
};

QTEST_GUILESS_MAIN(ToolTest)
#include "tst_tool.moc"
