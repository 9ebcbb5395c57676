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

    Run run(const QStringList &arguments, const QString &input = {}, bool withPasswords = true)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KORVA_SETTINGS"),
                           m_dir.filePath(QStringLiteral("none.ini")));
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
            << u("select 1 X from dual")
            << QStringList{u("--user"), u("korva$admin"), u("--password"), u("Errada-99")}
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
};

QTEST_GUILESS_MAIN(ToolTest)
#include "tst_tool.moc"
