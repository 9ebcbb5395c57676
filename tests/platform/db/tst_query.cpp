#include "hostdb/generator/DatabaseWriter.h"
#include "platform/db/BindNames.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/sqltext/OracleError.h"
#include "platform/sqltext/SqlLexer.h"
#include "tests/platform/db/StandInFile.h"
#include "tests/support/Failure.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using korva::test::failureOf;
using namespace korva::db;

namespace {

// What the adapter binds in text it accepts: the names of its lexer's bind tokens, once each.
QStringList adapterBinds(const QString &text)
{
    QStringList names;
    for (const hostdb::sql::SqlToken &token : hostdb::sql::SqlLexer::tokenize(text)) {
        if (token.kind == hostdb::sql::SqlToken::Kind::Bind &&
            !names.contains(token.text, Qt::CaseInsensitive))
            names << token.text;
    }
    return names;
}

void sessionRows(hostdb::DatabaseWriter &writer)
{
    const QList<std::tuple<QString, double, QVariant>> rows = {
        {u"*BDE*LANGUAGE"_s, 1, u"2"_s},
        {u"*BDE*DEFAULT COMPANY"_s, 2, u"3"_s},
        {u"*BDE*SERVER NAME"_s, 3, u"plant"_s},
        {u"OTHER"_s, 4, QVariant()},
    };
    for (const auto &[name, position, value] : rows)
        writer.insert(u"KORVA.KORVA_SESSION"_s,
                      {{u"NAME"_s, name}, {u"N_VALUE"_s, position}, {u"C_VALUE"_s, value}});
    writer.insert(u"KORVA_FIS.EMPRESA"_s,
                  {{u"CODIGO_EMPRESA"_s, 1}, {u"RAZAO_SOCIAL"_s, u"Frigorífico Korva"_s}});
}

} // namespace

class QueryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void walksRowsForward();
    void walksBackAndToTheEnd();
    void emptyResultHasNoCurrentRow();
    void fieldsByNameWithoutRegardToCase();
    void fieldTypesAndNulls();
    void fieldConversions_data();
    void fieldConversions();
    void displayFormatUsesWorkstationSeparators();
    void reopenedQueryHasTheFieldsOfAFreshOpen_data();
    void reopenedQueryHasTheFieldsOfAFreshOpen();
    void formatSetAfterEachOpenIsAnnouncedEachTime();
    void repeatedParameterIsBoundOnce();
    void bindNamesSkipLiteralsAndComments_data();
    void bindNamesSkipLiteralsAndComments();
    void literalColonsReachTheServerUnbound();
    void parametersSurviveNewTextWhenTheirNameStays();
    void typedParametersRoundTrip();
    void unassignedParameterFailsBeforeTheServer();
    void eventsRunAfterOpenAndAfterClose();
    void afterOpenExceptionLeavesQueryOpen();
    void serverErrorCarriesItsMessage();
    void executeReportsRowsAffected();
    void outputParametersTakeWhatTheBlockAssigned();
    void inOutParametersComeBackWithTheirType_data();
    void inOutParametersComeBackWithTheirType();
    void aliasIsResolvedWithoutRegardToCase();
    void unknownAliasFails();
    void qtDriverSendsStatementsAsWritten();

private:
    std::unique_ptr<korva::test::StandInFile> m_file;
    std::unique_ptr<Database> m_db;
    FormatSettings m_savedSettings;

    std::unique_ptr<Query> query(const QString &text);
};

void QueryTest::init()
{
    m_savedSettings = FormatSettings::global();
    FormatSettings::global().decimalSeparator = u',';
    FormatSettings::global().thousandSeparator = u'.';
    FormatSettings::global().shortDateFormat = u"dd/mm/yyyy"_s;
    m_file = std::make_unique<korva::test::StandInFile>(sessionRows);
    m_db = std::make_unique<Database>();
    m_db->setAlias(u"Data_Base"_s);
    m_db->setParams(m_file->connectionParams());
}

void QueryTest::cleanup()
{
    m_db.reset();
    m_file.reset();
    FormatSettings::global() = m_savedSettings;
}

std::unique_ptr<Query> QueryTest::query(const QString &text)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(u"Data_Base"_s);
    q->setSql(text);
    return q;
}

void QueryTest::walksRowsForward()
{
    auto q = query(u"select name, n_value from korva.korva_session\norder by n_value"_s);
    QCOMPARE(q->sql().size(), 2);
    q->open();
    QVERIFY(q->isActive());
    QVERIFY(!q->isEmpty());
    QVERIFY(q->bof());
    QStringList names;
    while (!q->eof()) {
        names << q->fieldByName(u"NAME"_s).asString();
        q->next();
    }
    QCOMPARE(names, (QStringList{u"*BDE*LANGUAGE"_s, u"*BDE*DEFAULT COMPANY"_s,
                                 u"*BDE*SERVER NAME"_s, u"OTHER"_s}));
    QCOMPARE(q->recordNumber(), 3);
    QVERIFY(q->allRowsFetched());
    q->first();
    QVERIFY(!q->eof());
    QCOMPARE(q->fieldByName(u"N_VALUE"_s).asInteger(), 1);
}

void QueryTest::walksBackAndToTheEnd()
{
    auto q = query(u"select n_value from korva.korva_session order by n_value"_s);
    q->open();
    QCOMPARE(q->fetchedRowCount(), 1);
    q->last();
    QVERIFY(q->eof());
    QCOMPARE(q->fieldByName(u"n_value"_s).asInteger(), 4);
    q->prior();
    QVERIFY(!q->eof());
    QCOMPARE(q->fieldByName(u"n_value"_s).asInteger(), 3);
    QVERIFY(q->moveTo(0));
    q->prior();
    QVERIFY(q->bof());
    QCOMPARE(q->recordNumber(), 0);
    QVERIFY(!q->moveTo(10));
    QCOMPARE(q->recordNumber(), 0);
}

void QueryTest::emptyResultHasNoCurrentRow()
{
    auto q = query(u"select name, n_value from korva.korva_session where name = 'none'"_s);
    q->open();
    QVERIFY(q->isEmpty());
    QVERIFY(q->eof());
    QCOMPARE(q->recordNumber(), -1);
    QVERIFY(q->fieldByName(u"NAME"_s).isNull());
    QCOMPARE(q->fieldByName(u"NAME"_s).asString(), QString());
    QCOMPARE(q->fieldByName(u"N_VALUE"_s).asInteger(), 0);
    q->next();
    QVERIFY(q->eof());
}

void QueryTest::fieldsByNameWithoutRegardToCase()
{
    auto q = query(u"select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA"_s);
    q->open();
    QCOMPARE(q->fieldNames(), QStringList{u"NOME"_s});
    QCOMPARE(q->fieldByName(u"nome"_s).asString(), u"Frigorífico Korva"_s);
    QCOMPARE(q->findField(u"Nome"_s), &q->field(0));
    QCOMPARE(failureOf<DatabaseError>([&] { q->fieldByName(u"RAZAO"_s); }),
             u"Field 'RAZAO' not found"_s);
}

void QueryTest::fieldTypesAndNulls()
{
    auto q = query(u"SELECT c_value, n_value, SYSDATE \"Data\" FROM korva.korva_session "
                   "WHERE name = 'OTHER'"_s);
    q->open();
    QCOMPARE(q->fieldByName(u"C_VALUE"_s).dataType(), FieldType::String);
    QCOMPARE(q->fieldByName(u"N_VALUE"_s).dataType(), FieldType::Float);
    QCOMPARE(q->fieldByName(u"Data"_s).dataType(), FieldType::DateTime);
    QVERIFY(q->fieldByName(u"C_VALUE"_s).isNull());
    QVERIFY(!q->fieldByName(u"N_VALUE"_s).isNull());
    const QDateTime now = q->fieldByName(u"data"_s).asDateTime();
    QVERIFY(now.isValid());
    QCOMPARE(now.time().msec(), 0);
}

void QueryTest::fieldConversions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("asString");
    QTest::addColumn<double>("asFloat");
    QTest::addColumn<QString>("asInteger"); // a number, or the error it raises

    QTest::newRow("whole number") << u"3"_s << u"3"_s << 3.0 << u"3"_s;
    QTest::newRow("decimal number") << u"1234.5"_s << u"1234,5"_s << 1234.5 << u"1234"_s;
    QTest::newRow("half rounds to even") << u"2.5"_s << u"2,5"_s << 2.5 << u"2"_s;
    QTest::newRow("other half rounds to even") << u"3.5"_s << u"3,5"_s << 3.5 << u"4"_s;
    QTest::newRow("numeric text") << u"'42'"_s << u"42"_s << 42.0 << u"42"_s;
    QTest::newRow("decimal text") << u"'2,5'"_s << u"2,5"_s << 2.5
                                  << u"'2,5' is not a valid integer value"_s;
    QTest::newRow("too large for 32 bits") << u"3000000000"_s << u"3000000000"_s << 3.0e9
                                           << u"'3000000000' is not a valid integer value"_s;
}

void QueryTest::fieldConversions()
{
    QFETCH(QString, expression);
    QFETCH(QString, asString);
    QFETCH(double, asFloat);
    QFETCH(QString, asInteger);
    auto q = query(u"select "_s + expression + u" V from dual"_s);
    q->open();
    const Field &field = q->fieldByName(u"V"_s);
    QCOMPARE(field.asString(), asString);
    QCOMPARE(field.asFloat(), asFloat);
    bool isNumber = false;
    const int expected = asInteger.toInt(&isNumber);
    if (isNumber)
        QCOMPARE(field.asInteger(), expected);
    else
        QCOMPARE(failureOf<DatabaseError>([&] { field.asInteger(); }), asInteger);
}

void QueryTest::displayFormatUsesWorkstationSeparators()
{
    auto q = query(u"select 1234567.5 PESO, 0 TARA, NULL NADA from dual"_s);
    q->open();
    QSignalSpy changed(q.get(), &Query::displayChanged);
    Field &peso = q->fieldByName(u"PESO"_s);
    QCOMPARE(peso.displayText(), u"1234567,5"_s);
    peso.setDisplayFormat(u"##,###,##0.000"_s);
    q->fieldByName(u"TARA"_s).setDisplayFormat(u"##,###,##0.000"_s);
    q->fieldByName(u"NADA"_s).setDisplayFormat(u"##,###,##0.000"_s);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(peso.displayText(), u"1.234.567,500"_s);
    QCOMPARE(peso.asString(), u"1234567,5"_s);
    QCOMPARE(q->fieldByName(u"TARA"_s).displayText(), u"0,000"_s);
    QCOMPARE(q->fieldByName(u"NADA"_s).displayText(), QString());
}

void QueryTest::reopenedQueryHasTheFieldsOfAFreshOpen_data()
{
    QTest::addColumn<QString>("reopened"); // the text of the second open; empty: the same again

    QTest::newRow("same statement") << QString();
    QTest::newRow("same columns, other rows")
        << u"select 7.25 PESO, 1 TARA, DATE '2021-11-30' DIA from dual"_s;
    QTest::newRow("a column of another type")
        << u"select 'leve' PESO, 1 TARA, DATE '2021-11-30' DIA from dual"_s;
    QTest::newRow("columns in another order")
        << u"select 1 TARA, 7.25 PESO, DATE '2021-11-30' DIA from dual"_s;
    QTest::newRow("fewer columns") << u"select 7.25 PESO from dual"_s;
}

// A screen sets display formats after each open: what it set for the last result must not show
// through on the next one.
void QueryTest::reopenedQueryHasTheFieldsOfAFreshOpen()
{
    QFETCH(QString, reopened);
    const QString first = u"select 1234567.5 PESO, 0 TARA, "
                          "TO_DATE('2024-03-05 10:20:30', 'YYYY-MM-DD HH24:MI:SS') DIA from dual"_s;
    auto q = query(first);
    q->open();
    q->fieldByName(u"PESO"_s).setDisplayFormat(u"##,###,##0.000"_s);
    q->fieldByName(u"TARA"_s).setDisplayFormat(u"0.00"_s);
    q->fieldByName(u"DIA"_s).setDisplayFormat(u"hh:nn"_s);
    if (reopened.isEmpty())
        q->close();
    else
        q->setSql(reopened);
    q->open();

    auto fresh = query(reopened.isEmpty() ? first : reopened);
    fresh->open();
    QCOMPARE(q->fieldNames(), fresh->fieldNames());
    for (int i = 0; i < fresh->fieldCount(); ++i) {
        const Field &field = q->field(i);
        const Field &expected = fresh->field(i);
        QCOMPARE(field.index(), expected.index());
        QCOMPARE(field.dataType(), expected.dataType());
        QCOMPARE(field.displayFormat(), QString());
        QCOMPARE(field.value(), expected.value());
        QCOMPARE(field.displayText(), expected.displayText());
    }
    QCOMPARE(q->fetchedRowCount(), 1);
    q->next();
    QVERIFY(q->eof());
    QVERIFY(q->value(0, q->fieldCount()).isNull());
}

void QueryTest::formatSetAfterEachOpenIsAnnouncedEachTime()
{
    auto q = query(u"select 1234567.5 PESO from dual"_s);
    q->setAfterOpen([](Query *sender) {
        sender->fieldByName(u"PESO"_s).setDisplayFormat(u"##,###,##0.000"_s);
    });
    QSignalSpy changed(q.get(), &Query::displayChanged);
    for (int open = 1; open <= 3; ++open) {
        q->open();
        QCOMPARE(changed.count(), open);
        QCOMPARE(q->fieldByName(u"PESO"_s).displayText(), u"1.234.567,500"_s);
        q->close();
    }
}

void QueryTest::repeatedParameterIsBoundOnce()
{
    auto q = query(u"select count(*) N from korva.korva_session\n"
                   "where name = :nome or c_value = :NOME or name = :Nome"_s);
    QCOMPARE(q->params().names(), QStringList{u"nome"_s});
    q->paramByName(u"NOME"_s).setAsString(u"*BDE*LANGUAGE"_s);
    q->open();
    QCOMPARE(q->fieldByName(u"N"_s).asInteger(), 1);
    q->close();
    q->paramByName(u"nome"_s).setAsString(u"3"_s);
    q->open();
    QCOMPARE(q->fieldByName(u"N"_s).asInteger(), 1);
}

void QueryTest::bindNamesSkipLiteralsAndComments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("valid");

    QTest::newRow("time format") << u"select to_char(d, 'HH24:MI:SS') from t where a = :a"_s
                                 << QStringList{u"a"_s} << true;
    QTest::newRow("doubled quote")
        << u"select 'it''s :no' from t where b = :b"_s << QStringList{u"b"_s} << true;
    QTest::newRow("quoted identifier") << u"select \"x:y\" from t"_s << QStringList{} << true;
    QTest::newRow("line comment") << u"select a -- :c\nfrom t where d = :d"_s << QStringList{u"d"_s}
                                  << true;
    QTest::newRow("block comment")
        << u"select /* :e */ a from t where f=:f"_s << QStringList{u"f"_s} << true;
    QTest::newRow("assignment") << u"BEGIN x := :v; END;"_s << QStringList{u"v"_s} << true;
    QTest::newRow("numbered") << u"select mensagem_erro(:1) from dual"_s << QStringList{u"1"_s}
                              << true;
    QTest::newRow("repeats in any case")
        << u":n + :N + :m + :n"_s << QStringList{u"n"_s, u"m"_s} << true;
    QTest::newRow("unterminated literal") << u"select ':x"_s << QStringList{} << false;
    QTest::newRow("q-quoted in brackets")
        << u"select q'[it's :x]' from dual where a = :a"_s << QStringList{u"a"_s} << true;
    QTest::newRow("q-quoted in braces")
        << u"select q'{ :x }' || :b from dual"_s << QStringList{u"b"_s} << true;
    QTest::newRow("Q-quoted in exclamation marks")
        << u"select Q'!'':x'!' from t where c = :c"_s << QStringList{u"c"_s} << true;
    QTest::newRow("national q-quoted") << u"select nq'<:x>' from dual"_s << QStringList{} << true;
    QTest::newRow("comments around binds")
        << u"select /* :x */ :a -- :x\n, :b from dual"_s << QStringList{u"a"_s, u"b"_s} << true;
    QTest::newRow("colon in a quoted column")
        << u"select \"HH:MI:x\", :d from t"_s << QStringList{u"d"_s} << true;
    QTest::newRow("refused character passed over")
        << u"select a from t@link where e = :e"_s << QStringList{u"e"_s} << false;
    QTest::newRow("empty quoted identifier passed over")
        << u"select \"\" from t where g = :g"_s << QStringList{u"g"_s} << false;
}

// The data layer and the adapter read the same binds wherever the adapter accepts the text.
void QueryTest::bindNamesSkipLiteralsAndComments()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(bool, valid);
    QCOMPARE(korva::db::bindNames(text), names);
    if (valid)
        QCOMPARE(adapterBinds(text), names);
    else
        QVERIFY_THROWS_EXCEPTION(hostdb::OracleError, hostdb::sql::SqlLexer::tokenize(text));
}

void QueryTest::literalColonsReachTheServerUnbound()
{
    auto q = query(u"select to_char(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') T, 'a:b' X\n"
                   "from dual where 1 = :1"_s);
    QCOMPARE(q->params().names(), QStringList{u"1"_s});
    q->paramByName(u"1"_s).setAsFloat(1);
    q->open();
    QCOMPARE(q->fieldByName(u"X"_s).asString(), u"a:b"_s);
}

void QueryTest::parametersSurviveNewTextWhenTheirNameStays()
{
    auto q = query(u"select :a A, :b B from dual"_s);
    q->paramByName(u"a"_s).setAsString(u"kept"_s);
    q->paramByName(u"b"_s).setAsString(u"dropped"_s);
    q->setSql(u"select :A A, :c C from dual"_s);
    QCOMPARE(q->params().count(), 2);
    QCOMPARE(q->paramByName(u"a"_s).asString(), u"kept"_s);
    QVERIFY(!q->paramByName(u"c"_s).isAssigned());
    QCOMPARE(failureOf<DatabaseError>([&] { q->paramByName(u"b"_s); }),
             u"Parameter 'b' not found"_s);
}

void QueryTest::typedParametersRoundTrip()
{
    const QDateTime when(QDate(2026, 2, 28), QTime(23, 59, 58));
    auto insert = query(u"insert into korva_ven.requisicao_produto "
                        "(id_requisicao_produto, data_movimento) values (:id, :quando)"_s);
    insert->paramByName(u"id"_s).setAsFloat(7);
    insert->paramByName(u"quando"_s).setAsDateTime(when);
    insert->execute();
    QCOMPARE(insert->rowsAffected(), 1);

    auto read = query(u"select data_movimento D, id_requisicao_produto ID from "
                      "korva_ven.requisicao_produto where id_requisicao_produto = :id"_s);
    read->paramByName(u"id"_s).setAsInteger(7);
    read->open();
    QCOMPARE(read->fieldByName(u"D"_s).asDateTime(), when);
    QCOMPARE(read->fieldByName(u"D"_s).asString(), u"28/02/2026 23:59:58"_s);
    QCOMPARE(read->fieldByName(u"ID"_s).asFloat(), 7.0);

    auto empty = query(u"select count(*) N from dual where :texto is null"_s);
    empty->paramByName(u"texto"_s).setAsString(QString());
    empty->open();
    QCOMPARE(empty->fieldByName(u"N"_s).asInteger(), 1);
}

void QueryTest::unassignedParameterFailsBeforeTheServer()
{
    auto q = query(u"select :x X from dual"_s);
    QCOMPARE(failureOf<DatabaseError>([&] { q->open(); }), u"No value for parameter 'x'"_s);
    QVERIFY(!q->isActive());
    QVERIFY(!m_db->isConnected());
}

void QueryTest::eventsRunAfterOpenAndAfterClose()
{
    auto q = query(u"select name from korva.korva_session"_s);
    QStringList seen;
    connect(q.get(), &Query::opened, this, [&] { seen << u"opened"_s; });
    connect(q.get(), &Query::closed, this, [&] { seen << u"closed"_s; });
    q->setAfterOpen([&](Query *sender) {
        QCOMPARE(sender, q.get());
        seen << (sender->isActive() ? u"after open, active"_s : u"after open, closed"_s);
    });
    q->setAfterClose([&](Query *sender) {
        seen << (sender->isActive() ? u"after close, active"_s : u"after close, closed"_s);
    });
    q->close();
    q->open();
    q->open();
    q->close();
    q->close();
    QCOMPARE(seen, (QStringList{u"opened"_s, u"after open, active"_s, u"closed"_s,
                                u"after close, closed"_s}));
}

void QueryTest::afterOpenExceptionLeavesQueryOpen()
{
    auto q = query(u"select name from korva.korva_session"_s);
    q->setAfterOpen([](Query *) { throw DatabaseError(u"ORA-00942: handler failed"_s, 942); });
    QCOMPARE(failureOf<DatabaseError>([&] { q->open(); }), u"ORA-00942: handler failed"_s);
    QVERIFY(q->isActive());
    QCOMPARE(m_db->dataSets(), QList<Query *>{q.get()});
}

void QueryTest::serverErrorCarriesItsMessage()
{
    auto q = query(u"select * from korva.no_such_table"_s);
    try {
        q->open();
        QFAIL("the query opened");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), u"ORA-00942: table or view does not exist"_s);
        QCOMPARE(error.serverCode(), 942);
        QCOMPARE(QString::fromStdString(error.what()), error.message());
    }
    QVERIFY(!q->isActive());
    QVERIFY(m_db->dataSets().isEmpty());
    q->setSql(u"select * from korva.korva_session"_s);
    q->open();
    QVERIFY(q->isActive());
}

void QueryTest::executeReportsRowsAffected()
{
    auto del = query(u"delete korva.korva_session where name like '*BDE*%'"_s);
    del->execute();
    QCOMPARE(del->rowsAffected(), 3);
    QVERIFY(!del->isActive());
    auto count = query(u"select count(*) N from korva.korva_session"_s);
    count->open();
    QCOMPARE(count->fieldByName(u"N"_s).asInteger(), 1);
}

void QueryTest::outputParametersTakeWhatTheBlockAssigned()
{
    auto block = query(u"BEGIN :n := 6 * 7; :s := 'a' || 'b'; :d := TO_DATE('10/02/2026 08:30', "
                       u"'DD/MM/YYYY HH24:MI'); :io := :io + 1; :i := 9; :u := 'x'; END;"_s);
    block->paramByName(u"n"_s).setDataType(FieldType::Float);
    block->paramByName(u"d"_s).setDataType(FieldType::DateTime);
    block->paramByName(u"io"_s).setAsInteger(1);
    block->paramByName(u"i"_s).setAsInteger(5);
    for (const QString &name : {u"n"_s, u"s"_s, u"d"_s, u"u"_s})
        block->paramByName(name).setDirection(ParamDirection::Output);
    block->paramByName(u"io"_s).setDirection(ParamDirection::InputOutput);
    block->execute();
    QCOMPARE(block->paramByName(u"n"_s).asFloat(), 42.0);
    QCOMPARE(block->paramByName(u"s"_s).asString(), u"ab"_s);
    QCOMPARE(block->paramByName(u"d"_s).value().toDateTime(),
             QDateTime(QDate(2026, 2, 10), QTime(8, 30)));
    QCOMPARE(block->paramByName(u"io"_s).value().toInt(), 2);
    // An input keeps its value, as a driver binding it for input leaves it.
    QCOMPARE(block->paramByName(u"i"_s).value().toInt(), 5);
    QCOMPARE(block->paramByName(u"u"_s).value(), QVariant(u"x"_s));
}

void QueryTest::inOutParametersComeBackWithTheirType_data()
{
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QVariant>("returned");

    const QDateTime morning(QDate(2026, 2, 10), QTime(8, 30));
    QTest::newRow("date a day later")
        << u":io := :io + 1"_s << QVariant(morning) << QVariant(morning.addDays(1));
    QTest::newRow("date truncated to its day")
        << u":io := TRUNC(:io)"_s << QVariant(morning) << QVariant(morning.date().startOfDay());
    QTest::newRow("float halved") << u":io := :io / 2"_s << QVariant(2.5) << QVariant(1.25);
    QTest::newRow("float made whole") << u":io := ROUND(:io)"_s << QVariant(2.5) << QVariant(3.0);
    QTest::newRow("text") << u":io := :io || '1'"_s << QVariant(u"7"_s) << QVariant(u"71"_s);
}

// An IN OUT parameter comes back as what it was given, as a plain output does.
void QueryTest::inOutParametersComeBackWithTheirType()
{
    QFETCH(QString, assignment);
    QFETCH(QVariant, given);
    QFETCH(QVariant, returned);
    auto block = query(u"BEGIN "_s + assignment + u"; END;"_s);
    Param &io = block->paramByName(u"io"_s);
    io.setValue(given);
    io.setDirection(ParamDirection::InputOutput);

    block->execute();

    QCOMPARE(io.value().typeId(), returned.typeId());
    QCOMPARE(io.value(), returned);
}

void QueryTest::aliasIsResolvedWithoutRegardToCase()
{
    Query q;
    q.setDatabaseName(u"data_base"_s);
    QCOMPARE(&q.database(), m_db.get());
    q.setSql(u"select 1 X from dual"_s);
    q.open();
    QVERIFY(m_db->isConnected());
}

void QueryTest::unknownAliasFails()
{
    Query q;
    q.setDatabaseName(u"Nowhere"_s);
    q.setSql(u"select 1 X from dual"_s);
    QCOMPARE(failureOf<DatabaseError>([&] { q.open(); }), u"Database 'Nowhere' not found"_s);
}

void QueryTest::qtDriverSendsStatementsAsWritten()
{
    const QString path = m_file->folder() + u"/plain.sqlite"_s;
    {
        auto db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"setup"_s);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery setup(db);
        QVERIFY(setup.exec(u"create table t (a text, b real)"_s));
        QVERIFY(setup.exec(u"insert into t values ('x', 1.5), ('y', 2.5)"_s));
        db.close();
    }
    QSqlDatabase::removeDatabase(u"setup"_s);
    qputenv("KORVA_DATABASE_BACKEND", "QSQLITE");
    Database plain;
    plain.setAlias(u"Plain"_s);
    plain.setParams({u"SERVER NAME="_s + path});
    Query q;
    q.setDatabaseName(u"plain"_s);
    q.setSql(u"select a, b from t where a = :a or b = :b order by a"_s);
    q.paramByName(u"a"_s).setAsString(u"x"_s);
    q.paramByName(u"b"_s).setAsFloat(2.5);
    const QString failure = failureOf<DatabaseError>([&] { q.open(); });
    qunsetenv("KORVA_DATABASE_BACKEND");
    QCOMPARE(failure, QString());
    QCOMPARE(q.fieldByName(u"A"_s).asString(), u"x"_s);
    q.next();
    QCOMPARE(q.fieldByName(u"b"_s).asFloat(), 2.5);
    QCOMPARE(q.fieldByName(u"b"_s).dataType(), FieldType::Float);
}

QTEST_GUILESS_MAIN(QueryTest)
#include "tst_query.moc"
