#include "StandInTestSupport.h"

#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/standin/Accounts.h"
#include "hostdb/standin/PasswordHash.h"
#include "hostdb/standin/SessionState.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/sqltext/OracleError.h"
#include "tests/support/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace standin::test;

namespace {

const QString roleUser = QStringLiteral("OPERADOR");
const QString roleUserPassword = QStringLiteral("operador-senha-de-teste");

void execute(hostdb::StandInSession &session, const QString &text, const QVariantMap &binds = {})
{
    hostdb::StandInStatement statement(session, text);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        statement.bind(it.key(), it.value());
    statement.execute();
}

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const hostdb::OracleError &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A database of another program, as SQLite's own library leaves it.
void writeSqliteFile(const QString &path, const QStringList &statements)
{
    for (const QString &sql : statements) {
        const QString error = korva::test::errorOnFile(path, sql.toUtf8());
        QVERIFY2(error.isEmpty(), qPrintable(sql + QStringLiteral(": ") + error));
    }
}

} // namespace

class SessionsTest : public QObject
{
    Q_OBJECT

private:
    TempDatabase m_db;

    QString setRole(const QString &password) const
    {
        return QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") + password;
    }

private Q_SLOTS:
    void initTestCase()
    {
        auto writer = m_db.createWithCompany();
        writer->accounts().addUser(roleUser, roleUserPassword, true);
        writer->finish();
    }

    void logsInWithTheStoredPassword()
    {
        auto session = m_db.open();
        QCOMPARE(session->user(), m_db.credentials().user.toUpper());
        QCOMPARE(oracleRows(*session, QStringLiteral("select RAZAO_SOCIAL from KORVA_FIS.EMPRESA")),
                 QList<QStringList>{{QStringLiteral("Korva")}});
    }

    void refusesAWrongLogin_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << m_db.credentials().user << QStringLiteral("x");
        QTest::newRow("empty password") << m_db.credentials().user << QString();
        QTest::newRow("password in other case")
            << m_db.credentials().user << m_db.credentials().password.toLower();
        QTest::newRow("unknown user") << QStringLiteral("NOBODY") << m_db.credentials().password;
    }

    void refusesAWrongLogin()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QCOMPARE(errorOf([&] { hostdb::StandInSession::open(m_db.path(), user, password); }),
                 QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    }

    void aMissingFileIsReportedAndNotCreated()
    {
        const QString missing = m_db.path() + QStringLiteral(".missing");
        const QString error = errorOf([&] {
            hostdb::StandInSession::open(missing, m_db.credentials().user,
                                         m_db.credentials().password);
        });
        QVERIFY2(error.startsWith(QLatin1String("ORA-12154:")), qPrintable(error));
        QVERIFY(!QFileInfo::exists(missing));
    }

    void aRefusedFileStaysByteForByte_data()
    {
        QTest::addColumn<QStringList>("sqlite");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("another program's database")
            << QStringList{QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text)"),
                           QStringLiteral("INSERT INTO notes (text) VALUES ('kept')")}
            << QByteArray();
        QTest::newRow("another program's database in WAL mode")
            << QStringList{QStringLiteral("PRAGMA journal_mode = WAL"),
                           QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text)")}
            << QByteArray();
        QTest::newRow("an empty file") << QStringList{} << QByteArray();
        QTest::newRow("text") << QStringList{} << QByteArray("select 1 from dual;\n");
        QTest::newRow("a truncated header")
            << QStringList{} << QByteArray("SQLite format 3\0\x10\0\x01\x01", 20);
    }

    void aRefusedFileStaysByteForByte()
    {
        QFETCH(QStringList, sqlite);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.db"));
        if (sqlite.isEmpty())
            writeFile(path, bytes);
        else
            writeSqliteFile(path, sqlite);
        const QByteArray before = readFile(path);
        const QString error = errorOf([&] {
            hostdb::StandInSession::open(path, m_db.credentials().user,
                                         m_db.credentials().password);
        });
        QCOMPARE(error, QStringLiteral("ORA-01034: ORACLE not available"));
        QCOMPARE(readFile(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("other.db")});
    }

    void hashesArePbkdf2Sha256_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("hash");
        // The first block of the published PBKDF2-HMAC-SHA256 test vectors.
        QTest::newRow("one iteration")
            << QStringLiteral("passwd") << QByteArray("salt") << 1
            << QByteArray::fromHex(
                   "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
        QTest::newRow("80000 iterations")
            << QStringLiteral("Password") << QByteArray("NaCl") << 80000
            << QByteArray::fromHex(
                   "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56");
    }

    void hashesArePbkdf2Sha256()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, hash);
        QCOMPARE(hostdb::PasswordHash::derive(password, salt, iterations), hash);
        QVERIFY(hostdb::PasswordHash::matches(password, salt, iterations, hash));
        QVERIFY(!hostdb::PasswordHash::matches(password, salt, iterations + 1, hash));
    }

    void theWorkFactorIsCurrentGuidanceAndStoredWithEachHash()
    {
        QCOMPARE(hostdb::PasswordHash::defaultIterations, 600000);
        // A fixture's cheaper hashes still log in: the count is read with the hash.
        QVERIFY(m_db.credentials().hashIterations < hostdb::PasswordHash::defaultIterations);
        QVERIFY(m_db.open() != nullptr);
    }

    void passwordsAreNotStoredInClear()
    {
        QFile file(m_db.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QString &secret :
             {m_db.credentials().password, m_db.credentials().rolePassword, roleUserPassword})
            QVERIFY(!bytes.contains(secret.toUtf8()));
    }

    void theAccountsAreInvisibleToStatements()
    {
        auto session = m_db.open();
        QCOMPARE(oracleMessage(*session, QStringLiteral("select * from STANDIN.ACCOUNT")),
                 QStringLiteral("ORA-00942: table or view does not exist"));
    }

    void theRoleNeedsItsPassword()
    {
        auto session = m_db.open();
        const QString wrong = QStringLiteral("WRONG123");
        const QString error = errorOf([&] { execute(*session, setRole(wrong)); });
        QCOMPARE(error,
                 QStringLiteral("ORA-01979: missing or invalid password for role 'KORVA_USER'"));
        QVERIFY(!error.contains(wrong));
        QVERIFY(!session->state().enabledRoles.contains(QStringLiteral("KORVA_USER")));
        execute(*session, setRole(m_db.credentials().rolePassword));
        QVERIFY(session->state().enabledRoles.contains(QStringLiteral("KORVA_USER")));
    }

    void aUserWithoutDirectPrivilegesReadsOnlyWithTheRole()
    {
        auto session = hostdb::StandInSession::open(m_db.path(), roleUser, roleUserPassword);
        const QString query = QStringLiteral("select RAZAO_SOCIAL from KORVA_FIS.EMPRESA");
        QCOMPARE(oracleMessage(*session, query),
                 QStringLiteral("ORA-00942: table or view does not exist"));
        // Stored code runs with its owner's rights, also before the role.
        execute(*session, QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"),
                {{QStringLiteral("empresa"), 1.0}});
        execute(*session, setRole(m_db.credentials().rolePassword));
        QCOMPARE(oracleRows(*session, query), QList<QStringList>{{QStringLiteral("Korva")}});
    }

    void theCurrentCompanyBelongsToTheSession()
    {
        auto first = m_db.open();
        auto second = m_db.open();
        const QString getEmpresa = statementText(QStringLiteral("data/sql/GetEmpresa.sql"));
        execute(*first, statementText(QStringLiteral("data/sql/SetEmpresa.sql")),
                {{QStringLiteral("empresa"), 2.0}});
        QCOMPARE(oracleRows(*first, getEmpresa), QList<QStringList>{{QStringLiteral("2")}});
        QCOMPARE(oracleRows(*second, getEmpresa), QList<QStringList>{{QStringLiteral("NULL")}});
        // The capital-letter spelling of the parameter binds the same way.
        execute(*second, QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:EMPRESA); END;"),
                {{QStringLiteral("empresa"), 3.0}});
        QCOMPARE(oracleRows(*second, getEmpresa), QList<QStringList>{{QStringLiteral("3")}});
        QCOMPARE(oracleRows(*first, getEmpresa), QList<QStringList>{{QStringLiteral("2")}});
    }

    void theNationalLanguageSettingsAreSessionState()
    {
        auto session = m_db.open();
        QVERIFY(session->state().nls.isEmpty());
        execute(*session, statementText(QStringLiteral("data/sql/SetNlsParameters.sql")));
        QCOMPARE(session->state().nls.value(QStringLiteral("NLS_DATE_FORMAT")),
                 QStringLiteral("DD/MM/YYYY HH24:MI:SS"));
    }

    // Month and day names follow the session's language: AMERICAN until the module's NLS
    // settings make it BRAZILIAN PORTUGUESE.
    void dateNamesFollowTheSessionLanguage()
    {
        auto session = m_db.open();
        const QString names =
            QStringLiteral("select to_char(DATE '2024-02-05', 'Dy DD MON YYYY') from dual");
        QCOMPARE(oracleRows(*session, names),
                 QList<QStringList>{{QStringLiteral("Mon 05 FEB 2024")}});
        execute(*session, statementText(QStringLiteral("data/sql/SetNlsParameters.sql")));
        QCOMPARE(oracleRows(*session, names),
                 QList<QStringList>{{QStringLiteral("Seg 05 FEV 2024")}});
        QCOMPARE(oracleRows(*session, QStringLiteral("select to_date('05 fev 2024', 'DD MON YYYY') "
                                                     "from dual")),
                 QList<QStringList>{{QStringLiteral("2024-02-05 00:00:00")}});
    }
};

QTEST_GUILESS_MAIN(SessionsTest)
#include "tst_sessions.moc"
