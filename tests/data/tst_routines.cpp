#include "data/U_KORVA.h"
#include "hostdb/generator/DatabaseWriter.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/platform/db/StandInFile.h"
#include "tests/support/TestEnvironment.h"

#include <QSysInfo>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using korva::db::Database;
using korva::db::DatabaseError;
using korva::db::Query;

namespace {

struct SessionRow
{
    QString name;
    // A QVariant, so that a row can carry a NULL n_value; {} stands for it in the tables below.
    QVariant position;
    QVariant value;
};

using SessionRows = QList<SessionRow>;

// Seeds company 1 with mixed case and an accent, to show which letters get upper-cased, and
// company 2 with a NULL name.
void companies(hostdb::DatabaseWriter &writer)
{
    writer.insert(u"KORVA_FIS.EMPRESA"_s,
                  {{u"CODIGO_EMPRESA"_s, 1}, {u"RAZAO_SOCIAL"_s, u"Frigorífico korva s.a."_s}});
    writer.insert(u"KORVA_FIS.EMPRESA"_s, {{u"CODIGO_EMPRESA"_s, 2}, {u"RAZAO_SOCIAL"_s, {}}});
}

// The condition is pasted into the SQL as it is, so it must be complete; "1 = 1" counts the whole
// table.
int countRows(const QString &where)
{
    Query q;
    q.setDatabaseName(u"Data_Base"_s);
    q.setSql(u"select count(*) N from korva.korva_session where "_s + where);
    q.open();
    return q.fieldByName(u"N"_s).asInteger();
}

void run(const QString &statement)
{
    Query q;
    q.setDatabaseName(u"Data_Base"_s);
    q.setSql(statement);
    q.execute();
}

} // namespace

// Lets QTest columns and QFETCH carry the list. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(SessionRows)

class RoutinesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void companyNames_data();
    void companyNames();
    void companyNameOfNothingAsksNoDatabase();
    void currentCompanyOfTheSession();
    void serverClockIsADateTime();
    void stationNames_data();
    void stationNames();
    void stationNameReadsClientName();
    void handOverLines_data();
    void handOverLines();
    void secondHandOverIsEmpty();
    void failedDeletionKeepsTheRows();

private:
    void writeSessionRows(const SessionRows &rows);

    // Declared before m_db so that the database is destroyed first, the same order as in cleanup.
    std::unique_ptr<korva::test::StandInFile> m_file;
    std::unique_ptr<Database> m_db;
};

void RoutinesTest::init()
{
    m_file = std::make_unique<korva::test::StandInFile>(companies);
    m_db = std::make_unique<Database>();
    m_db->setAlias(u"Data_Base"_s);
    m_db->setParams(m_file->connectionParams());
}

void RoutinesTest::cleanup()
{
    m_db.reset();
    m_file.reset();
    // A failed QCOMPARE leaves its test early, so the variable is also removed here, or it would
    // leak into later tests.
    qunsetenv("ClientName");
}

// Rows go in as listed, not sorted by n_value, so any ordering seen in the result comes from the
// routine under test.
void RoutinesTest::writeSessionRows(const SessionRows &rows)
{
    for (const SessionRow &row : rows) {
        Query insert;
        insert.setDatabaseName(u"Data_Base"_s);
        insert.setSql(u"insert into korva.korva_session (name, n_value, c_value) "
                      "values (:name, :n, :c)"_s);
        insert.paramByName(u"name"_s).setAsString(row.name);
        insert.paramByName(u"n"_s).setValue(row.position);
        insert.paramByName(u"c"_s).setValue(row.value);
        insert.execute();
    }
}

void RoutinesTest::companyNames_data()
{
    QTest::addColumn<double>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("zero is every company") << 0.0 << u"<Todas>"_s;
    QTest::newRow("negative is every company") << -1.0 << u"<Todas>"_s;
    // Only ASCII letters are raised: the stored "Frigorífico" becomes "FRIGORíFICO", with its í
    // unchanged.
    QTest::newRow("existing, accents kept") << 1.0 << u"FRIGORíFICO KORVA S.A."_s;
    // 0.5 is above zero, so it does reach the database, where no code equals it.
    QTest::newRow("half queries and finds none") << 0.5 << u""_s;
    QTest::newRow("no such company") << 99.0 << u""_s;
    QTest::newRow("null name") << 2.0 << u""_s;
}

void RoutinesTest::companyNames()
{
    QFETCH(double, code);
    QFETCH(QString, name);
    QCOMPARE(GetNomeEmpresa(code), name);
    // The connection opens on demand: codes 0 and -1 are answered without it, while 0.5 and 99
    // open it.
    QCOMPARE(m_db->isConnected(), code > 0);
}

// With the database gone, 0 and -1 still get their fixed text, but 0.5 has to query and therefore
// throws.
void RoutinesTest::companyNameOfNothingAsksNoDatabase()
{
    m_db.reset();
    QCOMPARE(GetNomeEmpresa(0), u"<Todas>"_s);
    QCOMPARE(GetNomeEmpresa(-1), u"<Todas>"_s);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, GetNomeEmpresa(0.5));
}

void RoutinesTest::currentCompanyOfTheSession()
{
    QCOMPARE(GetEmpresa(), QVariant::fromValue<qint32>(0));
    run(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(3); END;"_s);
    const QVariant company = GetEmpresa();
    // Checked apart from the value, because toInt would also accept a 3 held as a double or a
    // text.
    QCOMPARE(company.typeId(), QMetaType::Int);
    QCOMPARE(company.toInt(), 3);
}

void RoutinesTest::serverClockIsADateTime()
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime server = GetDataHoraServidor();
    QVERIFY(server.isValid());
    QCOMPARE(server.time().msec(), 0);
    // The server time has no milliseconds, so it can lag the local clock. With before already one
    // second back, a call at 10:00:05.7 accepts anything from 10:00:03.7.
    QVERIFY2(server >= before.addSecs(-1) && server <= QDateTime::currentDateTime().addSecs(1),
             qPrintable(server.toString(Qt::ISODate)));
}

void RoutinesTest::stationNames_data()
{
    QTest::addColumn<QString>("clientName");
    QTest::addColumn<QString>("expected");

    const QString computer = u"plant-pc07"_s;
    QTest::newRow("empty") << u""_s << u"PLANT-PC07"_s;
    QTest::newRow("only blanks") << u"     "_s << u"PLANT-PC07"_s;
    QTest::newRow("console") << u"Console"_s << u"PLANT-PC07"_s;
    QTest::newRow("console with blanks") << u" Console\t"_s << u"PLANT-PC07"_s;
    QTest::newRow("font name") << u"MS Sans Serif"_s << u"PLANT-PC07"_s;
    QTest::newRow("three letters") << u"abc"_s << u"PLANT-PC07"_s;
    // Blanks are left out of the length: six characters, but only two letters, so the computer
    // name is used. Four letters, as in "abcd", are enough.
    QTest::newRow("two letters in blanks") << u"  ab  "_s << u"PLANT-PC07"_s;
    QTest::newRow("question mark") << u"term?01"_s << u"PLANT-PC07"_s;
    QTest::newRow("y with diaeresis") << u"term\u00ff01"_s << u"PLANT-PC07"_s;
    QTest::newRow("lower case terminal") << u"term01"_s << u"TERM01"_s;
    QTest::newRow("four letters") << u"abcd"_s << u"ABCD"_s;
    QTest::newRow("accent kept") << u"estação3"_s << u"ESTAçãO3"_s;
    // Trimming serves the check only; a usable name is returned with its blanks.
    QTest::newRow("blanks kept when usable") << u" term01 "_s << u" TERM01 "_s;
    // The match with "Console" is case-sensitive, so this counts as an ordinary terminal name.
    QTest::newRow("console in other case") << u"console"_s << u"CONSOLE"_s;
}

void RoutinesTest::stationNames()
{
    QFETCH(QString, clientName);
    QFETCH(QString, expected);
    QCOMPARE(NomeEstacao(clientName, u"plant-pc07"_s), expected);
}

void RoutinesTest::stationNameReadsClientName()
{
    qputenv("ClientName", "thin-client-9");
    QCOMPARE(GetNomeEstacao(), u"THIN-CLIENT-9"_s);
    qunsetenv("ClientName");
    QCOMPARE(GetNomeEstacao(), MaiusculasAscii(QSysInfo::machineHostName().left(15)));
    // The fallback is cut to 15 characters: "a-very-long-com" is exactly that long.
    QCOMPARE(NomeEstacao(u""_s, u"a-very-long-computer-name"_s), u"A-VERY-LONG-COM"_s);
}

void RoutinesTest::handOverLines_data()
{
    QTest::addColumn<SessionRows>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rowsLeft");

    QTest::newRow("none") << SessionRows{} << u""_s << 0;
    QTest::newRow("in n_value order")
        << SessionRows{{u"*BDE*USER NAME"_s, 2, u"korva$admin"_s}, {u"*BDE*LANGUAGE"_s, 1, u"2"_s}}
        << u"LANGUAGE=2\r\nUSER NAME=korva$admin\r\n"_s << 0;
    QTest::newRow("names differing in case")
        << SessionRows{{u"*BDE*Language"_s, 1, u"2"_s}, {u"*BDE*LANGUAGE"_s, 2, u"3"_s}}
        << u"Language=2\r\nLANGUAGE=3\r\n"_s << 0;
    // Every occurrence of the prefix is removed, not just the leading one, which leaves "XY".
    QTest::newRow("prefix twice") << SessionRows{{u"*BDE*X*BDE*Y"_s, 1, u"v"_s}} << u"XY=v\r\n"_s
                                  << 0;
    // A row qualifies only if its name starts with the prefix; the other is neither returned nor
    // deleted.
    QTest::newRow("prefix after the first character")
        << SessionRows{{u"X*BDE*LANGUAGE"_s, 1, u"2"_s}, {u"*BDE*A"_s, 2, u"1"_s}} << u"A=1\r\n"_s
        << 1;
    QTest::newRow("prefix in other case")
        << SessionRows{{u"*bde*LANGUAGE"_s, 1, u"2"_s}} << u""_s << 1;
    QTest::newRow("null value") << SessionRows{{u"*BDE*SCHEMA CACHE DIR"_s, 1, {}}}
                                << u"SCHEMA CACHE DIR=\r\n"_s << 0;
    QTest::newRow("null position last")
        << SessionRows{{u"*BDE*B"_s, {}, u"2"_s}, {u"*BDE*A"_s, 5, u"1"_s}} << u"A=1\r\nB=2\r\n"_s
        << 0;
    QTest::newRow("other rows stay")
        << SessionRows{{u"SESSION USER"_s, 1, u"joao"_s}} << u""_s << 1;
}

void RoutinesTest::handOverLines()
{
    QFETCH(SessionRows, rows);
    QFETCH(QString, text);
    QFETCH(int, rowsLeft);
    writeSessionRows(rows);
    QCOMPARE(GetParametrosBDE(), text);
    QCOMPARE(countRows(u"1 = 1"_s), rowsLeft);
}

void RoutinesTest::secondHandOverIsEmpty()
{
    writeSessionRows({{u"*BDE*LANGUAGE"_s, 1, u"2"_s}});
    QCOMPARE(GetParametrosBDE(), u"LANGUAGE=2\r\n"_s);
    QCOMPARE(GetParametrosBDE(), QString());
}

// The trigger makes every delete fail, so the call must throw and leave the row for a later
// attempt. It names the table as the file stores it, with a double underscore instead of the dot.
void RoutinesTest::failedDeletionKeepsTheRows()
{
    m_file = std::make_unique<korva::test::StandInFile>([](hostdb::DatabaseWriter &writer) {
        writer.exec(u"CREATE TRIGGER keep BEFORE DELETE ON korva__korva_session "
                    "BEGIN SELECT RAISE(ABORT, 'rows are locked'); END"_s);
    });
    m_db->setParams(m_file->connectionParams());
    writeSessionRows({{u"*BDE*LANGUAGE"_s, 1, u"2"_s}});
    QVERIFY_THROWS_EXCEPTION(DatabaseError, GetParametrosBDE());
    QCOMPARE(countRows(u"name = '*BDE*LANGUAGE'"_s), 1);
}

KORVA_TEST_MAIN(RoutinesTest)
#include "tst_routines.moc"
