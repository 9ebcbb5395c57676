#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/standin/Accounts.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "tests/platform/db/StandInFile.h"
#include "tests/support/Failure.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using korva::test::failureOf;
using namespace korva::db;

namespace {

// Opens a query through its alias, which also connects the database if it is still closed. The
// caller owns the result; when it is ignored, the query is destroyed at the end of that statement.
std::unique_ptr<Query> openQuery(const QString &alias, const QString &text,
                                 Session *session = nullptr)
{
    auto q = std::make_unique<Query>(nullptr, session);
    q->setDatabaseName(alias);
    q->setSql(text);
    q->open();
    return q;
}

} // namespace

class DatabaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void paramValueTakesFirstMatchIgnoringCase_data();
    void paramValueTakesFirstMatchIgnoringCase();
    void firstQueryOpensOwnConnectionAndRunsAfterConnect();
    void afterConnectFailureLeavesConnectionOpen();
    void attachingUsesTheHostSessionWithoutAfterConnect();
    void attachRefusesForeignAndUnknownHandles_data();
    void attachRefusesForeignAndUnknownHandles();
    void attachRefusesWhileConnected();
    void detachClosesDataSetsAndLeavesHostOpen();
    void closingTheOwnerRetiresItsHandle();
    void closeDataSetsClosesEveryOpenQuery();
    void aliasesAreUniquePerSession();
    void loginFailureIsTheServersMessage_data();
    void loginFailureIsTheServersMessage();
    void serverMessagesPassUnchanged_data();
    void serverMessagesPassUnchanged();

private:
    std::unique_ptr<korva::test::StandInFile> m_file;
    std::unique_ptr<Database> m_host;
};

void DatabaseTest::init()
{
    m_file = std::make_unique<korva::test::StandInFile>();
    m_host = std::make_unique<Database>();
    m_host->setAlias(u"HostDb"_s);
    // The host is configured but left closed, so each test decides whether a query, an explicit
    // open or a failing login comes first.
    m_host->setParams(m_file->connectionParams());
}

void DatabaseTest::cleanup()
{
    // The database goes before the file, so its connection is closed while the file still exists.
    m_host.reset();
    m_file.reset();
}

void DatabaseTest::paramValueTakesFirstMatchIgnoringCase_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // Separates a parameter that is there but empty from one that is missing, since paramValue
    // returns an empty string for both.
    QTest::addColumn<bool>("present");

    QTest::newRow("exact") << QStringList{u"LANGUAGE=2"_s} << u"LANGUAGE"_s << u"2"_s << true;
    QTest::newRow("other case") << QStringList{u"language=3"_s} << u"LANGUAGE"_s << u"3"_s << true;
    QTest::newRow("first wins") << QStringList{u"Language=2"_s, u"LANGUAGE=3"_s} << u"language"_s
                                << u"2"_s << true;
    // Only the first equals sign splits name from value, so PASSWORD=a=b yields a=b.
    QTest::newRow("equals in value")
        << QStringList{u"PASSWORD=a=b"_s} << u"password"_s << u"a=b"_s << true;
    QTest::newRow("empty value") << QStringList{u"LANGUAGE="_s} << u"LANGUAGE"_s << u""_s << true;
    QTest::newRow("missing") << QStringList{u"SERVER NAME=x"_s} << u"LANGUAGE"_s << u""_s << false;
    // The whole name has to match: LANGUAGES does not answer for LANGUAGE.
    QTest::newRow("prefix is not a match")
        << QStringList{u"LANGUAGES=4"_s} << u"LANGUAGE"_s << u""_s << false;
}

void DatabaseTest::paramValueTakesFirstMatchIgnoringCase()
{
    QFETCH(QStringList, params);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, present);
    Database db;
    db.setParams(params);
    QCOMPARE(db.paramValue(name), value);
    QCOMPARE(db.hasParam(name), present);
}

void DatabaseTest::firstQueryOpensOwnConnectionAndRunsAfterConnect()
{
    int connects = 0;
    // The handler runs once the connection counts as open. Its own query must therefore use that
    // connection; if it started another connect, the handler would call itself again and connects
    // would pass 1.
    m_host->setAfterConnect([&](Database *sender) {
        QCOMPARE(sender, m_host.get());
        QVERIFY(sender->isConnected());
        ++connects;
        // Handlers run their own statements on the connection being made.
        openQuery(u"hostdb"_s, u"select 1 X from dual"_s);
    });
    QVERIFY(!m_host->isConnected());
    // The alias is written in a third casing, which shows that lookup ignores case on the path
    // that makes the connection too.
    auto q = openQuery(u"HOSTDB"_s, u"select 2 X from dual"_s);
    QCOMPARE(connects, 1);
    QVERIFY(m_host->isConnected());
    QVERIFY(!m_host->isAttached());
    QVERIFY(m_host->handle() != 0);
    // The connection is already up, so this query reuses it and the count stays at 1.
    openQuery(u"HostDb"_s, u"select 3 X from dual"_s);
    QCOMPARE(connects, 1);
}

void DatabaseTest::afterConnectFailureLeavesConnectionOpen()
{
    m_host->setAfterConnect([](Database *) {
        openQuery(u"HostDb"_s, u"select * from korva.nowhere"_s);
        QFAIL("the failing statement did not throw");
    });
    // The outer statement is valid, so this message can only have come from the handler's query,
    // passed on through the open that triggered the connect.
    QCOMPARE(failureOf<DatabaseError>([&] { openQuery(u"HostDb"_s, u"select 1 X from dual"_s); }),
             u"ORA-00942: table or view does not exist"_s);
    // The login itself succeeded, so a failing handler does not undo it.
    QVERIFY(m_host->isConnected());
}

void DatabaseTest::attachingUsesTheHostSessionWithoutAfterConnect()
{
    m_host->open();
    Query setCompany;
    setCompany.setDatabaseName(u"HostDb"_s);
    // Sets state that belongs to the server session. Reading 7 back through the module's alias
    // later proves that both databases share one session, since a separate login would not see the
    // value.
    setCompany.setSql(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(7); END;"_s);
    setCompany.execute();
    Database module;
    module.setAlias(u"Data_Base"_s);
    int connects = 0;
    module.setAfterConnect([&](Database *) { ++connects; });
    QSignalSpy connected(&module, &Database::connectedChanged);
    module.attach(m_host->handle());
    QVERIFY(module.isAttached());
    QCOMPARE(module.handle(), m_host->handle());
    // Attaching announces the change of state once but skips the after-connect handler, which is
    // meant for connections the database makes itself.
    QCOMPARE(connected.count(), 1);
    auto q = openQuery(u"data_base"_s, u"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"_s);
    QCOMPARE(q->fieldByName(u"EMPRESA"_s).asInteger(), 7);
    QCOMPARE(connects, 0);
}

void DatabaseTest::attachRefusesForeignAndUnknownHandles_data()
{
    // When foreign is true, the test takes the handle from a database in another session and
    // ignores the unknown column, so the zero in that row is only a filler.
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<DatabaseHandle>("unknown");
    QTest::addColumn<QString>("message");

    QTest::newRow("another session")
        << true << DatabaseHandle(0) << u"Database handle owned by a different session"_s;
    QTest::newRow("zero") << false << DatabaseHandle(0) << u"Invalid database handle"_s;
    QTest::newRow("never issued") << false << DatabaseHandle(0xdeadbeef)
                                  << u"Invalid database handle"_s;
    // The address of a live object is refused too: a handle is valid because a session issued it,
    // not because it points at something.
    QTest::newRow("an address") << false << DatabaseHandle(reinterpret_cast<std::uintptr_t>(this))
                                << u"Invalid database handle"_s;
}

void DatabaseTest::attachRefusesForeignAndUnknownHandles()
{
    QFETCH(bool, foreign);
    QFETCH(DatabaseHandle, unknown);
    QFETCH(QString, message);
    Session other(u"Other"_s);
    // Declared after its session, so it is destroyed first.
    Database foreignDb(nullptr, &other);
    foreignDb.setParams(m_file->connectionParams());
    if (foreign)
        foreignDb.open();
    const DatabaseHandle handle = foreign ? foreignDb.handle() : unknown;
    // The other session owns the handle exactly in the foreign row, and the default session owns
    // it in none. That difference selects between the two messages.
    QCOMPARE(other.ownsHandle(handle), foreign);
    QVERIFY(!Session::defaultSession().ownsHandle(handle));

    Database module;
    // A marker value: a refused attach must leave the parameters as they were.
    module.setParams({u"KEEP=1"_s});
    QCOMPARE(failureOf<DatabaseError>([&] { module.attach(handle); }), message);
    QVERIFY(!module.isConnected());
    QCOMPARE(module.params(), QStringList{u"KEEP=1"_s});
}

void DatabaseTest::attachRefusesWhileConnected()
{
    m_host->open();
    Database module;
    module.attach(m_host->handle());
    // Even the handle already in use is refused while the database is connected. Closing first
    // makes the same handle acceptable again.
    QCOMPARE(failureOf<DatabaseError>([&] { module.attach(m_host->handle()); }),
             u"Cannot perform this operation on an open database"_s);
    module.close();
    QVERIFY(!module.isConnected());
    module.attach(m_host->handle());
    QVERIFY(module.isAttached());
}

void DatabaseTest::detachClosesDataSetsAndLeavesHostOpen()
{
    m_host->open();
    Database module;
    module.setAlias(u"Data_Base"_s);
    module.attach(m_host->handle());
    auto q = openQuery(u"Data_Base"_s, u"select 1 X from dual"_s);
    // Detaching closes the module's queries, because they would otherwise go on using a session
    // the module has given up. The host's connection is not touched.
    module.detach();
    QVERIFY(!q->isActive());
    QVERIFY(!module.isConnected());
    QVERIFY(m_host->isConnected());
    openQuery(u"HostDb"_s, u"select 1 X from dual"_s);
    // The handle stays valid as long as the host is open, so the module can attach to it again.
    module.attach(m_host->handle());
    QVERIFY(module.isAttached());
}

void DatabaseTest::closingTheOwnerRetiresItsHandle()
{
    m_host->open();
    // Saved before the close, because afterwards the host reports 0.
    const DatabaseHandle handle = m_host->handle();
    Database module;
    module.setAlias(u"Data_Base"_s);
    module.attach(handle);
    m_host->close();
    QCOMPARE(m_host->handle(), DatabaseHandle(0));
    QVERIFY(!Session::defaultSession().ownsHandle(handle));
    // The module is still attached to a session that has ended, so its next query must fail with
    // an error.
    QVERIFY(!failureOf<DatabaseError>([&] {
                 openQuery(u"Data_Base"_s, u"select 1 X from dual"_s);
             }).isEmpty());
    // Needed before the retry: attach on a connected database is refused for that reason first,
    // and the test would see the wrong message.
    module.close();
    QCOMPARE(failureOf<DatabaseError>([&] { module.attach(handle); }),
             u"Invalid database handle"_s);
}

void DatabaseTest::closeDataSetsClosesEveryOpenQuery()
{
    auto first = openQuery(u"HostDb"_s, u"select 1 X from dual"_s);
    auto second = openQuery(u"HostDb"_s, u"select 2 X from dual"_s);
    // Open queries are listed in the order they were opened.
    QCOMPARE(m_host->dataSets(), (QList<Query *>{first.get(), second.get()}));
    int closedEvents = 0;
    // The after-close handler also runs when the database closes the query, not just when its
    // owner does.
    second->setAfterClose([&](Query *) { ++closedEvents; });
    m_host->closeDataSets();
    QVERIFY(!first->isActive());
    QVERIFY(!second->isActive());
    QCOMPARE(closedEvents, 1);
    QVERIFY(m_host->dataSets().isEmpty());
    QVERIFY(m_host->isConnected());
    // The query can be opened again afterwards, which puts it back in the list. Destroying it
    // while open must take it out, or the list would keep a dangling pointer.
    first->open();
    first.reset();
    QVERIFY(m_host->dataSets().isEmpty());
}

void DatabaseTest::aliasesAreUniquePerSession()
{
    Database twin;
    // HOSTDB collides with HostDb because the comparison ignores case, and the message quotes the
    // name as the caller wrote it.
    QCOMPARE(failureOf<DatabaseError>([&] { twin.setAlias(u"HOSTDB"_s); }),
             u"Duplicate database name 'HOSTDB'"_s);
    Session other(u"Other"_s);
    Database elsewhere(nullptr, &other);
    // The same alias is free in another session, and each session then finds its own database
    // under it.
    elsewhere.setAlias(u"HostDb"_s);
    QCOMPARE(other.findDatabase(u"hostdb"_s), &elsewhere);
    QCOMPARE(Session::defaultSession().findDatabase(u"hostdb"_s), m_host.get());
}

void DatabaseTest::loginFailureIsTheServersMessage_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("random") << u"WRONG-SECRET-4711"_s;
    // Letters of the server's message; it must reach the caller as written.
    QTest::newRow("a word of the message") << u"invalid"_s;
    QTest::newRow("a letter of the message") << u"o"_s;
}

void DatabaseTest::loginFailureIsTheServersMessage()
{
    QFETCH(QString, password);
    m_host->setParams({u"SERVER NAME="_s + m_file->path(),
                       u"USER NAME="_s + m_file->credentials().user, u"PASSWORD="_s + password});
    // A refused login leaves neither a connection nor a handle behind.
    const QString message = failureOf<DatabaseError>([&] { m_host->open(); });
    QCOMPARE(message, u"ORA-01017: invalid username/password; logon denied"_s);
    QVERIFY(!m_host->isConnected());
    QCOMPARE(m_host->handle(), DatabaseHandle(0));
}

void DatabaseTest::serverMessagesPassUnchanged_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    // The password "a" occurs inside the expected text, so blanking out the password wherever it
    // appears would damage the message.
    QTest::newRow("a letter of a syntax error")
        << u"a"_s << u"select 1 from"_s << u"ORA-00903: invalid table name"_s;
    // One pending row is written below, which gives the count of 1 in this message. The password
    // ONLINE is also part of CTB_ONLINE, and the line break and second error line must survive as
    // well.
    QTest::newRow("a word of a stored procedure's error")
        << u"ONLINE"_s << u"BEGIN KORVA_FIS.PKG_CONTABILIZACAO.contabiliza; END;"_s
        << u"ORA-20001: CTB_ONLINE - Contabilização on-line não realizada: 1 "
           "inconsistência(s) encontrada(s)\nORA-06512: at line 1"_s;
}

void DatabaseTest::serverMessagesPassUnchanged()
{
    QFETCH(QString, password);
    QFETCH(QString, statement);
    QFETCH(QString, message);
    // A separate file is needed here because the shared one has random credentials, while these
    // rows depend on a chosen password. The callback runs inside the constructor, so the account
    // and the row exist before the file is finished.
    korva::test::StandInFile file([&](hostdb::DatabaseWriter &writer) {
        writer.accounts().addUser(u"KORVA_CURTA"_s, password);
        writer.insert(u"KORVA_FIS.CONTABILIZACAO_PENDENTE"_s,
                      {{u"ID_CONTABILIZACAO"_s, 1},
                       {u"CODIGO_EMPRESA"_s, 1},
                       {u"DATA"_s, QDateTime(QDate(2026, 3, 2), QTime(9, 0))},
                       {u"CHAVE"_s, u"NS-1"_s},
                       {u"ESPECIE"_s, u"NFS"_s},
                       {u"DOCUMENTO"_s, u"1"_s},
                       {u"DESCRICAO_ERRO"_s, u"Conta não cadastrada."_s}});
    });
    // Replaces the parameters set by init, which works because the host has not been opened yet.
    m_host->setParams(
        {u"SERVER NAME="_s + file.path(), u"USER NAME=KORVA_CURTA"_s, u"PASSWORD="_s + password});
    QCOMPARE(failureOf<DatabaseError>([&] {
                 Query query;
                 query.setDatabaseName(u"HostDb"_s);
                 query.setSql(statement);
                 query.execute();
             }),
             message);
}

// No widgets are used, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
