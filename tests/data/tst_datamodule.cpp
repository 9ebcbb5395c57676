/*
 * Tests the library's data module against a database file made for each test: its parameters, the
 * steps run on connecting, attached and secondary connections, and the current company. init()
 * puts the connection settings into the environment and builds the module, which connects only
 * when something first needs the database. Many checks therefore trigger the connection through
 * GetEmpresa() or a query on the alias and then look at the company number, which shows whether
 * the connecting steps ran.
 */
#include "tests/support/Failure.h"
#include "tests/support/TestEnvironment.h"

#include "data/SessaoOracle.h"
#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/standin/Accounts.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/i18n/GridLocalizer.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "tests/platform/db/StandInFile.h"

#include <memory>

using namespace Qt::StringLiterals;
using korva::db::Database;
using korva::db::DatabaseError;
using korva::db::Query;
using korva::test::failureOf;

namespace {

const QString roleUser = u"KORVA_OPERADOR"_s;
const QString roleUserPassword = u"OPERADOR2026"_s;

void rows(hostdb::DatabaseWriter &writer)
{
    // A login that reads the host's tables only with the role enabled.
    writer.accounts().addUser(roleUser, roleUserPassword, true);
    // Company 3 is the one row the tests read by name; other company numbers used below have no
    // row here.
    writer.insert(u"KORVA_FIS.EMPRESA"_s,
                  {{u"CODIGO_EMPRESA"_s, 3}, {u"RAZAO_SOCIAL"_s, u"Korva Logística"_s}});
}

std::unique_ptr<Query> openOn(const QString &alias, const QString &text)
{
    // The query finds its connection by alias and opens it if need be, so a failure to connect is
    // thrown from here. The caller owns the open query.
    auto q = std::make_unique<Query>();
    q->setDatabaseName(alias);
    q->setSql(text);
    q->open();
    return q;
}

qint32 companyOn(const QString &alias)
{
    // Asks the session behind the given alias, so a secondary connection can be checked apart from
    // the module's Database1.
    return openOn(alias, u"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"_s)
        ->fieldByName(u"EMPRESA"_s)
        .asInteger();
}

} // namespace

class DataModuleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void designTimeParametersComeFromSettings();
    void languagesStartWithPortuguese();
    void ownConnectionPreparesTheSession_data();
    void ownConnectionPreparesTheSession();
    void wrongRolePasswordStopsTheSteps_data();
    void wrongRolePasswordStopsTheSteps();
    void rolePasswordThatWouldChangeTheStatementIsRefused_data();
    void rolePasswordThatWouldChangeTheStatementIsRefused();
    void rolePasswordIsSentQuoted();
    void attachingRunsNoAfterConnect();
    void secondaryConnectionCarriesTheCurrentParameters();
    void setEmpresaMakesTheCompanyCurrent();
    void setEmpresaFailureReachesTheCaller();

private:
    QStringList roleUserParams() const;

    std::unique_ptr<korva::test::StandInFile> m_file;
    std::unique_ptr<TDataModule_Library> m_module;
};

// Runs before each test function and each data row. The file comes first because its path and
// credentials go into the environment, and the module comes last because its Database1 takes its
// parameters from there.
void DataModuleTest::init()
{
    m_file = std::make_unique<korva::test::StandInFile>(rows);
    qputenv("KORVA_DATABASE_SERVERNAME", m_file->path().toLocal8Bit());
    qputenv("KORVA_DATABASE_USERNAME", roleUser.toLocal8Bit());
    qputenv("KORVA_DATABASE_PASSWORD", roleUserPassword.toLocal8Bit());
    qputenv("KORVA_ROLE_PASSWORD", m_file->credentials().rolePassword.toLocal8Bit());
    m_module = std::make_unique<TDataModule_Library>();
}

void DataModuleTest::cleanup()
{
    // The module goes before the file that its connection may still be using.
    m_module.reset();
    m_file.reset();
    // Unsetting the variables keeps one test's settings from reaching the next.
    for (const char *name : {"KORVA_DATABASE_SERVERNAME", "KORVA_DATABASE_USERNAME",
                             "KORVA_DATABASE_PASSWORD", "KORVA_ROLE_PASSWORD"})
        qunsetenv(name);
}

QStringList DataModuleTest::roleUserParams() const
{
    // DEFAULT COMPANY is left out on purpose of the tests that add their own entry or none.
    return {u"SERVER NAME="_s + m_file->path(), u"USER NAME="_s + roleUser,
            u"PASSWORD="_s + roleUserPassword};
}

void DataModuleTest::designTimeParametersComeFromSettings()
{
    const QStringList params = m_module->Database1->params();
    QCOMPARE(params.size(), 21);
    QCOMPARE(params.first(), u"SERVER NAME="_s + m_file->path());
    QCOMPARE(m_module->Database1->paramValue(u"USER NAME"_s), roleUser);
    QCOMPARE(m_module->Database1->paramValue(u"PASSWORD"_s), roleUserPassword);
    QCOMPARE(m_module->Database1->paramValue(u"DEFAULT COMPANY"_s), u"1"_s);
    QCOMPARE(m_module->Database1->paramValue(u"SQLPASSTHRU MODE"_s), u"SHARED AUTOCOMMIT"_s);
    // An entry without a value still stands in the list.
    QVERIFY(params.contains(u"SCHEMA CACHE DIR="_s));
    QCOMPARE(m_module->Database1->alias(), u"Data_Base"_s);
    QCOMPARE(m_module->Database1->driverName(), u"ORACLE"_s);
    QVERIFY(!m_module->Database1->loginPrompt());
    // Building the module must not connect by itself; later tests change parameters or the
    // environment before the first connection.
    QVERIFY(!m_module->Database1->isConnected());

    // ParametrosProjeto() reads the environment at each call, so with the variables gone it gives
    // the built-in user name and an empty password, even though the module already exists.
    qunsetenv("KORVA_DATABASE_USERNAME");
    qunsetenv("KORVA_DATABASE_PASSWORD");
    const QStringList defaults = TDataModule_Library::ParametrosProjeto();
    QVERIFY(defaults.contains(u"USER NAME=korva$admin"_s));
    QVERIFY(defaults.contains(u"PASSWORD="_s));
}

void DataModuleTest::languagesStartWithPortuguese()
{
    const auto *languages = m_module->siLangDispatcher_Main;
    QCOMPARE(languages->languages().size(), 3);
    QCOMPARE(languages->activeLanguage(), 1);
    QCOMPARE(languages->activeLanguageName(), u"Portuguese"_s);
    QCOMPARE(languages->languages().at(2).name, u"English"_s);
    QVERIFY(!m_module->cxLocalizer->isActive());
}

void DataModuleTest::ownConnectionPreparesTheSession_data()
{
    QTest::addColumn<QStringList>("extraParams");
    QTest::addColumn<int>("company");

    // An empty list leaves the module's parameters alone, and their DEFAULT COMPANY is 1.
    QTest::newRow("design time") << QStringList{} << 1;
    // The lone dash makes the list non-empty, so the parameters are replaced by a set with no
    // DEFAULT COMPANY; the company falls back to 1.
    QTest::newRow("missing") << QStringList{u"-"_s} << 1;
    QTest::newRow("not a number") << QStringList{u"DEFAULT COMPANY=abc"_s} << 1;
    QTest::newRow("empty") << QStringList{u"DEFAULT COMPANY="_s} << 1;
    QTest::newRow("three") << QStringList{u"DEFAULT COMPANY=3"_s} << 3;
    // Names match whatever their case and the first entry wins, hence 3 and not 2.
    QTest::newRow("first of two, other case")
        << QStringList{u"default company=3"_s, u"DEFAULT COMPANY=2"_s} << 3;
}

void DataModuleTest::ownConnectionPreparesTheSession()
{
    QFETCH(QStringList, extraParams);
    QFETCH(int, company);
    if (!extraParams.isEmpty())
        m_module->Database1->setParams(roleUserParams() + extraParams);
    // The role is what lets this login read the host's tables.
    auto names = openOn(u"Data_Base"_s, u"select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA"_s);
    // Opening this query made the connection, so the name read here proves that the role was
    // enabled on the way.
    QCOMPARE(names->fieldByName(u"NOME"_s).asString(), u"Korva Logística"_s);
    QVERIFY(m_module->Database1->isConnected());
    QVERIFY(!m_module->Database1->isAttached());
    QCOMPARE(GetEmpresa().toInt(), company);
}

void DataModuleTest::wrongRolePasswordStopsTheSteps_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("message");
    const QString wrongPassword = u"ORA-01979: missing or invalid password for role 'KORVA_USER'"_s;
    QTest::newRow("wrong") << QByteArray("WRONGROLE4711") << wrongPassword;
    // Letters of the server's message: it reaches the caller as written.
    QTest::newRow("a word of the message") << QByteArray("role") << wrongPassword;
    // Ten times 13 characters makes 130, too long for an Oracle identifier, so the server
    // complains of the length before it compares the password.
    QTest::newRow("too long for an identifier")
        << QByteArray("WRONGROLE4711").repeated(10) << u"ORA-00972: identifier is too long"_s;
    // Spaces, a leading digit and @ are accepted inside double quotes, so this gets as far as the
    // password check.
    QTest::newRow("not an identifier") << QByteArray("1 2 3@x") << wrongPassword;
}

void DataModuleTest::wrongRolePasswordStopsTheSteps()
{
    QFETCH(QByteArray, password);
    QFETCH(QString, message);
    qputenv("KORVA_ROLE_PASSWORD", password);
    // The first call connects and meets the failing role step.
    QCOMPARE(failureOf([] { GetEmpresa(); }), message);
    QVERIFY(m_module->Database1->isConnected());
    // The connection stays open, so this call does not run the steps again; 0 shows that the
    // company step after the role was never reached.
    QCOMPARE(GetEmpresa().toInt(), 0);
    // Without the role this login cannot read the company table.
    QVERIFY(!failureOf([] { GetNomeEmpresa(3); }).isEmpty());
}

void DataModuleTest::rolePasswordThatWouldChangeTheStatementIsRefused_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << QByteArray() << u"The setting role/password is not set"_s;
    const QString refused =
        u"The setting role/password may not hold double quotes or control characters"_s;
    // Inside the quoted password this quote would end it early, and DBA would be read as a further
    // role of the SET ROLE statement.
    QTest::newRow("quote ending the password") << QByteArray("AB\" , DBA") << refused;
    QTest::newRow("line break") << QByteArray("AB\nCD") << refused;
}

void DataModuleTest::rolePasswordThatWouldChangeTheStatementIsRefused()
{
    QFETCH(QByteArray, password);
    QFETCH(QString, message);
    qputenv("KORVA_ROLE_PASSWORD", password);
    QCOMPARE(failureOf([] { GetEmpresa(); }), message);
    // As with a wrong password, the second call raises nothing and finds no company set.
    QCOMPARE(GetEmpresa().toInt(), 0);
}

// Needs no connection: it checks the statement text alone, where the quotes keep the semicolon and
// the space inside the password.
void DataModuleTest::rolePasswordIsSentQuoted()
{
    QCOMPARE(ComandoHabilitarPapel(u"9abc; x"_s),
             u"SET ROLE KORVA_USER IDENTIFIED BY \"9abc; x\""_s);
}

void DataModuleTest::attachingRunsNoAfterConnect()
{
    Database host;
    host.setAlias(u"Host"_s);
    host.setParams(m_file->connectionParams());
    host.open();
    Query company;
    company.setDatabaseName(u"Host"_s);
    // The host's session gets company 5, a value the module's own connecting steps would replace
    // with the default 1.
    company.setSql(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(5); END;"_s);
    company.execute();
    m_module->Database1->attach(host.handle());
    // Still 5, so attaching took over the session as the host had left it.
    QCOMPARE(GetEmpresa().toInt(), 5);
}

void DataModuleTest::secondaryConnectionCarriesTheCurrentParameters()
{
    std::unique_ptr<Database> before(m_module->CreateAndPrepareDatabase(u"Segunda"_s));
    QCOMPARE(before->params(), TDataModule_Library::ParametrosProjeto());
    QCOMPARE(before->alias(), u"Segunda"_s);
    QCOMPARE(before->driverName(), u"ORACLE"_s);
    QVERIFY(before->handleShared());
    QVERIFY(!before->isConnected());
    // Without a parent the caller owns the new database, which is why a unique_ptr may hold it.
    QVERIFY(before->parent() == nullptr);
    before.reset();

    // The first copy carried the design-time list; after this change a new one must carry the
    // changed list instead.
    m_module->Database1->setParams(roleUserParams() << u"DEFAULT COMPANY=3"_s);
    std::unique_ptr<Database> after(m_module->CreateAndPrepareDatabase(u"Terceira"_s));
    QCOMPARE(after->params(), m_module->Database1->params());
    QVERIFY(!after->isConnected());
    // The alias is found in another case, and this query is what opens the connection. Company 3
    // shows that the connecting steps ran with the copied parameters.
    QCOMPARE(companyOn(u"terceira"_s), 3);
    QVERIFY(after->isConnected());
    QVERIFY(!m_module->Database1->isConnected());
    // The name differs from the module's own alias Data_Base only in case, so it counts as taken.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_module->CreateAndPrepareDatabase(u"DATA_BASE"_s));
}

void DataModuleTest::setEmpresaMakesTheCompanyCurrent()
{
    // The first call also connects, which sets the default company 1 before 3 replaces it.
    m_module->SetEmpresa(3);
    QCOMPARE(GetEmpresa().toInt(), 3);
    m_module->SetEmpresa(7);
    QCOMPARE(GetEmpresa().toInt(), 7);
}

void DataModuleTest::setEmpresaFailureReachesTheCaller()
{
    // The new list replaces the old one entirely and names a file that does not exist, so
    // connecting fails inside SetEmpresa and the server's message must come out unchanged.
    m_module->Database1->setParams({u"SERVER NAME="_s + m_file->folder() + u"/missing.db"_s});
    QCOMPARE(failureOf([&] { m_module->SetEmpresa(2); }),
             u"ORA-12154: TNS:could not resolve the connect identifier specified"_s);
}

KORVA_TEST_MAIN(DataModuleTest)
#include "tst_datamodule.moc"
