// The pass-through path a plant's Oracle takes (a Qt SQL driver, statements sent as written),
// driven through QODBC with the SQLite ODBC driver: what SQLite accepts runs and reads back typed;
// what it refuses reaches the module's error handling with the server's own words.
#include "ErrorsHost.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "screens/U_Erro.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/SqliteFile.h"
#include "tests/support/TestEnvironment.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using korva::test::countOnFile;
using korva::test::errorOnFile;
using korva::test::ModalAnswer;
using namespace Qt::StringLiterals;

namespace {

const QString alias = u"Data_Base"_s;

// A plain SQLite file with the session table, named as the module's statements name it.
void createServerFile(const QString &path)
{
    const QString error = errorOnFile(
        path,
        "CREATE TABLE korva_session (name VARCHAR(64), n_value NUMBER, c_value VARCHAR(200))");
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

int rowsOnServer(const QString &path, const char *where)
{
    return countOnFile(path, QByteArray("korva_session WHERE ") + where);
}

} // namespace

class OdbcTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void acceptedStatementsRunAsWritten();
    void aServersDayIsShownAsKept_data();
    void aServersDayIsShownAsKept();
    void refusedStatementReachesTheErrorHandling_data();
    void refusedStatementReachesTheErrorHandling();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    std::unique_ptr<ErrorsHost> m_host;
};

void OdbcTest::initTestCase()
{
    QVERIFY2(QSqlDatabase::isDriverAvailable(u"QODBC"_s),
             "Qt's ODBC driver is missing (scripts/install-deps installs libqt6sql6-odbc)");
    qputenv("KORVA_DATABASE_BACKEND", "QODBC");
}

void OdbcTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_path = m_folder->filePath(u"server.db"_s);
    createServerFile(m_path);
    // The ODBC driver of the SQLite ODBC package, named by its file so no DSN is needed.
    m_host = std::make_unique<ErrorsHost>(
        QStringList{u"SERVER NAME=DRIVER=libsqlite3odbc.so;Database="_s + m_path,
                    u"USER NAME=korva"_s, u"PASSWORD=unused"_s});
}

void OdbcTest::cleanup()
{
    m_host.reset();
    m_folder.reset();
}

void OdbcTest::acceptedStatementsRunAsWritten()
{
    korva::db::Query insert;
    insert.setDatabaseName(alias);
    insert.setSql(u"insert into korva_session (name, n_value, c_value) values (:name, :position, "
                  u":value)"_s);
    for (int i = 1; i <= 3; ++i) {
        insert.paramByName(u"name"_s).setAsString(u"*BDE*P%1"_s.arg(i));
        insert.paramByName(u"position"_s).setAsInteger(i);
        insert.paramByName(u"value"_s).setAsString(u"valor %1"_s.arg(i));
        insert.execute();
        QCOMPARE(insert.rowsAffected(), 1);
    }
    QCOMPARE(rowsOnServer(m_path, "name LIKE '*BDE*%'"), 3);

    korva::db::Query select;
    select.setDatabaseName(alias);
    select.setSql(u"select name, n_value, c_value from korva_session where n_value >= :first "
                  u"order by n_value"_s);
    select.paramByName(u"first"_s).setAsInteger(2);
    select.open();
    QCOMPARE(select.fieldNames(), QStringList({u"name"_s, u"n_value"_s, u"c_value"_s}));
    QCOMPARE(select.fieldByName(u"NAME"_s).asString(), u"*BDE*P2"_s);
    QCOMPARE(select.fieldByName(u"n_value"_s).asInteger(), 2);
    select.next();
    QCOMPARE(select.fieldByName(u"c_value"_s).asString(), u"valor 3"_s);
    select.next();
    QVERIFY(select.eof());

    korva::db::Query remove;
    remove.setDatabaseName(alias);
    remove.setSql(u"delete from korva_session where name like '*BDE*%'"_s);
    remove.execute();
    QCOMPARE(remove.rowsAffected(), 3);
    QCOMPARE(rowsOnServer(m_path, "1 = 1"), 0);
}

void OdbcTest::aServersDayIsShownAsKept_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an ordinary day") << u"2026-03-02"_s << u"02/03/2026"_s;
    // No midnight where the plants are: the day began at 01:00.
    QTest::newRow("the day summer time started in 2018") << u"2018-11-04"_s << u"04/11/2018"_s;
}

// A DATE column the driver gives as a day, shown as the day it is in the plant's zone too.
void OdbcTest::aServersDayIsShownAsKept()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const QString error = errorOnFile(
        m_path, "CREATE TABLE dia (d DATE); INSERT INTO dia VALUES ('" + stored.toLatin1() + "')");
    QVERIFY2(error.isEmpty(), qPrintable(error));

    korva::db::Query select;
    select.setDatabaseName(alias);
    select.setSql(u"select d from dia"_s);
    select.open();
    QCOMPARE(select.fieldByName(u"d"_s).asString(), shown);
    QCOMPARE(select.fieldByName(u"d"_s).asDateTime().time(), QTime(0, 0));
}

void OdbcTest::refusedStatementReachesTheErrorHandling_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("serverSays");
    QTest::newRow("Oracle's dual") << u"select sysdate from dual"_s << u"no such table: dual"_s;
    QTest::newRow("Oracle function")
        << u"select nvl(c_value, 'x') from korva_session"_s << u"no such function: nvl"_s;
    QTest::newRow("PL/SQL block") << u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s
                                  << u"syntax error"_s;
}

// The error window first asks the server for the operator's text of the message; this server has
// no such function either, so the module shows that failure, and keeps the refusal itself as the
// technical message.
void OdbcTest::refusedStatementReachesTheErrorHandling()
{
    QFETCH(QString, statement);
    QFETCH(QString, serverSays);
    ModalAnswer failure(ModalAnswer::byObjectName(u"MessageDialog"_s),
                        ModalAnswer::clickButton(u"OK"_s));
    m_host->runInScreen(statement);
    KORVA_VERIFY_ANSWERED(failure);
    QVERIFY2(failure.seenText().contains(u"syntax error"_s), qPrintable(failure.seenText()));
    QVERIFY2(F_Erro->sMensagemTecnica.contains(serverSays), qPrintable(F_Erro->sMensagemTecnica));

    // The connection is still usable after the refusals.
    korva::db::Query count;
    count.setDatabaseName(alias);
    count.setSql(u"select count(*) n from korva_session"_s);
    count.open();
    QCOMPARE(count.field(0).asInteger(), 0);
}

KORVA_TEST_MAIN(OdbcTest)
#include "tst_odbc.moc"
