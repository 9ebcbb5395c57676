#include "tests/support/Failure.h"
#include "tests/support/TestEnvironment.h"

#include "hostdb/generator/DatabaseWriter.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "tests/module/ModuleLibrary.h"
#include "tests/platform/db/StandInFile.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

using namespace Qt::StringLiterals;
using korva::db::Database;
using korva::db::DatabaseError;
using korva::db::Query;
using korva::db::Session;
using korva::test::failureOf;

namespace {

struct SessionRow
{
    QString name;
    QVariant value;
};

using SessionRows = QList<SessionRow>;

Database *moduleDatabase()
{
    return Session::defaultSession().findDatabase(u"Data_Base"_s);
}

int activeLanguage()
{
    QObject *dispatcher =
        moduleDatabase()->parent()->findChild<QObject *>(u"siLangDispatcher_Main"_s);
    return dispatcher->property("activeLanguage").toInt();
}

QWidget *topLevel(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}

std::unique_ptr<Query> queryOn(const QString &alias, const QString &text)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(alias);
    q->setSql(text);
    return q;
}

} // namespace

Q_DECLARE_METATYPE(SessionRows)

class ExportsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadingCreatesTheObjectsDetached();
    void dbSyncHandsOverTheParameters();
    void languageFromTheHandOver_data();
    void languageFromTheHandOver();
    void secondDbSyncWithoutRowsEmptiesTheList();
    void dbSyncClosesOpenDataSetsEachTime();
    void handleOfAnotherSessionIsRefused_data();
    void handleOfAnotherSessionIsRefused();
    void failingDeletionKeepsRowsAndOldParameters();
    void ownConnectionBeforeDbSyncPreparesTheSession_data();
    void ownConnectionBeforeDbSyncPreparesTheSession();
    void attachingRunsNoAfterConnectStatements();
    void libExitDestroysInOrderAndReleases();

private:
    void openHost(const korva::test::StandInFile::Rows &extraRows = {});
    void writeRows(const SessionRows &rows);
    int rowsLeft();

    std::unique_ptr<korva::test::StandInFile> m_file;
    std::unique_ptr<Database> m_host;
    std::unique_ptr<korva::test::ModuleLibrary> m_module;
};

void ExportsTest::init()
{
    openHost();
    m_module = std::make_unique<korva::test::ModuleLibrary>();
    QVERIFY2(m_module->isLoaded(), qPrintable(m_module->error()));
}

void ExportsTest::cleanup()
{
    m_module.reset();
    m_host.reset();
    m_file.reset();
    for (const char *name : {"KORVA_DATABASE_SERVERNAME", "KORVA_DATABASE_USERNAME",
                             "KORVA_DATABASE_PASSWORD", "KORVA_ROLE_PASSWORD"})
        qunsetenv(name);
}

void ExportsTest::openHost(const korva::test::StandInFile::Rows &extraRows)
{
    m_host.reset();
    m_file = std::make_unique<korva::test::StandInFile>(extraRows);
    m_host = std::make_unique<Database>();
    m_host->setAlias(u"HostDb"_s);
    m_host->setParams(m_file->connectionParams());
    m_host->open();
}

void ExportsTest::writeRows(const SessionRows &rows)
{
    int position = 0;
    for (const SessionRow &row : rows) {
        auto insert = queryOn(u"HostDb"_s, u"insert into korva.korva_session (name, n_value, "
                                           "c_value) values (:name, :n, :c)"_s);
        insert->paramByName(u"name"_s).setAsString(row.name);
        insert->paramByName(u"n"_s).setAsFloat(++position);
        insert->paramByName(u"c"_s).setValue(row.value);
        insert->execute();
    }
}

int ExportsTest::rowsLeft()
{
    auto count = queryOn(u"HostDb"_s, u"select count(*) N from korva.korva_session"_s);
    count->open();
    return count->fieldByName(u"N"_s).asInteger();
}

void ExportsTest::loadingCreatesTheObjectsDetached()
{
    Database *database1 = moduleDatabase();
    QVERIFY(database1);
    QVERIFY(!database1->isConnected());
    QCOMPARE(database1->paramValue(u"NET PROTOCOL"_s), u"TNS"_s);
    QCOMPARE(database1->paramValue(u"DEFAULT COMPANY"_s), u"1"_s);
    QCOMPARE(activeLanguage(), 1);
    QWidget *error = topLevel(u"F_Erro"_s);
    QVERIFY(error);
    QVERIFY(!error->isVisible());
    QVERIFY(m_module->symbol("DBSync"));
    QVERIFY(m_module->symbol("LibExit"));
    QVERIFY(!m_module->symbol("_ZN16ModuleLifecycle4loadEv"));
}

void ExportsTest::dbSyncHandsOverTheParameters()
{
    writeRows({{u"*BDE*LANGUAGE"_s, u"3"_s},
               {u"*BDE*DEFAULT COMPANY"_s, u"2"_s},
               {u"*BDE*Language"_s, u"2"_s},
               {u"*BDE*SERVER *BDE*NAME"_s, u"plant"_s},
               {u"X*BDE*USER NAME"_s, u"kept"_s},
               {u"SESSION"_s, u"other"_s}});
    m_module->dbSync(m_host->handle());
    Database *database1 = moduleDatabase();
    QVERIFY(database1->isAttached());
    QCOMPARE(database1->handle(), m_host->handle());
    QCOMPARE(database1->params(), (QStringList{u"LANGUAGE=3"_s, u"DEFAULT COMPANY=2"_s,
                                               u"Language=2"_s, u"SERVER NAME=plant"_s}));
    QCOMPARE(activeLanguage(), 3);
    QCOMPARE(rowsLeft(), 2);
    // The module works in the host's own session.
    auto company = queryOn(u"HostDb"_s, u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;"_s);
    company->execute();
    auto read = queryOn(u"data_base"_s, u"select KORVA.PKG_KORVA.Get_Empresa E from dual"_s);
    read->open();
    QCOMPARE(read->fieldByName(u"E"_s).asInteger(), 4);
}

void ExportsTest::languageFromTheHandOver_data()
{
    QTest::addColumn<SessionRows>("rows");
    QTest::addColumn<int>("language");

    QTest::newRow("Spanish") << SessionRows{{u"*BDE*LANGUAGE"_s, u"2"_s}} << 2;
    QTest::newRow("English") << SessionRows{{u"*BDE*LANGUAGE"_s, u"3"_s}} << 3;
    QTest::newRow("name in other case") << SessionRows{{u"*BDE*language"_s, u"2"_s}} << 2;
    QTest::newRow("first of two names")
        << SessionRows{{u"*BDE*Language"_s, u"3"_s}, {u"*BDE*LANGUAGE"_s, u"2"_s}} << 3;
    QTest::newRow("not an integer") << SessionRows{{u"*BDE*LANGUAGE"_s, u"two"_s}} << 1;
    QTest::newRow("decimal") << SessionRows{{u"*BDE*LANGUAGE"_s, u"2.0"_s}} << 1;
    QTest::newRow("empty") << SessionRows{{u"*BDE*LANGUAGE"_s, u""_s}} << 1;
    QTest::newRow("null") << SessionRows{{u"*BDE*LANGUAGE"_s, QVariant()}} << 1;
    QTest::newRow("missing") << SessionRows{{u"*BDE*DEFAULT COMPANY"_s, u"2"_s}} << 1;
    QTest::newRow("unchecked number") << SessionRows{{u"*BDE*LANGUAGE"_s, u"7"_s}} << 7;
}

void ExportsTest::languageFromTheHandOver()
{
    QFETCH(SessionRows, rows);
    QFETCH(int, language);
    writeRows(rows);
    m_module->dbSync(m_host->handle());
    QCOMPARE(activeLanguage(), language);
}

void ExportsTest::secondDbSyncWithoutRowsEmptiesTheList()
{
    writeRows({{u"*BDE*LANGUAGE"_s, u"2"_s}, {u"*BDE*DEFAULT COMPANY"_s, u"3"_s}});
    m_module->dbSync(m_host->handle());
    QCOMPARE(activeLanguage(), 2);
    m_module->dbSync(m_host->handle());
    QVERIFY(moduleDatabase()->isAttached());
    QCOMPARE(moduleDatabase()->params(), QStringList());
    QCOMPARE(activeLanguage(), 1);
}

void ExportsTest::dbSyncClosesOpenDataSetsEachTime()
{
    for (int call = 0; call < 2; ++call) {
        m_module->dbSync(m_host->handle());
        auto first = queryOn(u"Data_Base"_s, u"select 1 X from dual"_s);
        auto second = queryOn(u"Data_Base"_s, u"select 2 X from dual"_s);
        first->open();
        second->open();
        m_module->dbSync(m_host->handle());
        QVERIFY(!first->isActive());
        QVERIFY(!second->isActive());
        QVERIFY(moduleDatabase()->isAttached());
    }
}

void ExportsTest::handleOfAnotherSessionIsRefused_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<std::uintptr_t>("handle");
    QTest::addColumn<QString>("message");

    QTest::newRow("another session")
        << true << std::uintptr_t(0) << u"Database handle owned by a different session"_s;
    QTest::newRow("never issued") << false << std::uintptr_t(0x7fff0000)
                                  << u"Invalid database handle"_s;
    QTest::newRow("null") << false << std::uintptr_t(0) << u"Invalid database handle"_s;
}

void ExportsTest::handleOfAnotherSessionIsRefused()
{
    QFETCH(bool, foreign);
    QFETCH(std::uintptr_t, handle);
    QFETCH(QString, message);
    Session other(u"Other"_s);
    Database foreignDb(nullptr, &other);
    foreignDb.setParams(m_file->connectionParams());
    if (foreign) {
        foreignDb.open();
        handle = foreignDb.handle();
    }
    writeRows({{u"*BDE*LANGUAGE"_s, u"2"_s}});
    const QStringList before = moduleDatabase()->params();
    QCOMPARE(failureOf([&] { m_module->dbSync(handle); }), message);
    QVERIFY(!moduleDatabase()->isConnected());
    QCOMPARE(moduleDatabase()->params(), before);
    QCOMPARE(activeLanguage(), 1);
    QCOMPARE(rowsLeft(), 1);
}

void ExportsTest::failingDeletionKeepsRowsAndOldParameters()
{
    writeRows({{u"*BDE*LANGUAGE"_s, u"2"_s}});
    m_module->dbSync(m_host->handle());
    openHost([](hostdb::DatabaseWriter &writer) {
        writer.exec(u"CREATE TRIGGER keep BEFORE DELETE ON korva__korva_session "
                    "BEGIN SELECT RAISE(ABORT, 'rows are locked'); END"_s);
    });
    writeRows({{u"*BDE*LANGUAGE"_s, u"3"_s}});
    QVERIFY(!failureOf([&] { m_module->dbSync(m_host->handle()); }).isEmpty());
    QVERIFY(moduleDatabase()->isAttached());
    QCOMPARE(moduleDatabase()->handle(), m_host->handle());
    QCOMPARE(moduleDatabase()->params(), QStringList{u"LANGUAGE=2"_s});
    QCOMPARE(activeLanguage(), 2);
    QCOMPARE(rowsLeft(), 1);
}

void ExportsTest::ownConnectionBeforeDbSyncPreparesTheSession_data()
{
    QTest::addColumn<QString>("defaultCompany"); // "-" for no such parameter
    QTest::addColumn<int>("company");

    QTest::newRow("design time") << QString() << 1;
    QTest::newRow("missing") << u"-"_s << 1;
    QTest::newRow("not a number") << u"DEFAULT COMPANY=três"_s << 1;
    QTest::newRow("three") << u"DEFAULT COMPANY=3"_s << 3;
}

void ExportsTest::ownConnectionBeforeDbSyncPreparesTheSession()
{
    QFETCH(QString, defaultCompany);
    QFETCH(int, company);
    qputenv("KORVA_ROLE_PASSWORD", m_file->credentials().rolePassword.toLocal8Bit());
    Database *database1 = moduleDatabase();
    QStringList params = m_file->connectionParams();
    if (defaultCompany.isEmpty())
        params = database1->params().mid(1, 17) + params + QStringList{u"DEFAULT COMPANY=1"_s};
    else if (defaultCompany != u"-"_s)
        params << defaultCompany;
    database1->setParams(params);
    auto read = queryOn(u"Data_Base"_s, u"select KORVA.PKG_KORVA.Get_Empresa E from dual"_s);
    read->open();
    QVERIFY(database1->isConnected());
    QVERIFY(!database1->isAttached());
    QCOMPARE(read->fieldByName(u"E"_s).asInteger(), company);
}

void ExportsTest::attachingRunsNoAfterConnectStatements()
{
    qputenv("KORVA_ROLE_PASSWORD", "NOT-THE-ROLE-PASSWORD");
    writeRows({{u"*BDE*DEFAULT COMPANY"_s, u"3"_s}});
    m_module->dbSync(m_host->handle());
    auto read = queryOn(u"Data_Base"_s, u"select KORVA.PKG_KORVA.Get_Empresa E from dual"_s);
    read->open();
    QVERIFY(read->fieldByName(u"E"_s).isNull());
}

void ExportsTest::libExitDestroysInOrderAndReleases()
{
    m_module->dbSync(m_host->handle());
    QStringList order;
    QPointer<QWidget> error = topLevel(u"F_Erro"_s);
    QPointer<QObject> dataModule = moduleDatabase()->parent();
    connect(error, &QObject::destroyed, this, [&] { order << u"F_Erro"_s; });
    connect(dataModule, &QObject::destroyed, this, [&] {
        order << u"DataModule_Library"_s;
        QVERIFY(!error);
    });
    m_module->libExit();
    QCOMPARE(order, (QStringList{u"F_Erro"_s, u"DataModule_Library"_s}));
    QVERIFY(!moduleDatabase());
    // The host's database stays open for the host.
    QVERIFY(m_host->isConnected());
    queryOn(u"HostDb"_s, u"select 1 X from dual"_s)->open();
    QCOMPARE(failureOf([&] { m_module->dbSync(m_host->handle()); }),
             u"The module has been released by LibExit"_s);
    m_module->libExit();
}

KORVA_TEST_MAIN(ExportsTest)
#include "tst_exports.moc"
