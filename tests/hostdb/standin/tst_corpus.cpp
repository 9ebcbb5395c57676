/*
 * Runs Oracle statement texts through a StandInSession, which answers them from a SQLite database,
 * and checks the rows that come back. The initTestCase slot fills two databases and keeps a
 * session open on each. The hand-made one serves tests whose expected rows are written out in
 * full, fed by the matching _data slots. The generated one serves tests that run a statement and a
 * reference query written for SQLite on the same data and compare the two results. Some tests on
 * the hand-made database change it: the hand-over rows are deleted and the inconsistencies
 * recorded and cleared, so the order of steps inside those tests matters.
 */
#include "CorpusFixture.h"
#include "StandInTestSupport.h"

#include "hostdb/generator/DataGenerator.h"
#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/StandInStatement.h"

#include <QDateTime>
#include <QTest>
#include <algorithm>

using namespace standin::test;

namespace {

// These paths are handed to statementText, so a test runs the text held in the file and not a copy
// of it. A changed statement is therefore tested without touching this code, as long as its column
// and parameter names stay the same.
const QString lookupFile = QStringLiteral("labels/sql/Q_LoteEntrada.sql");
const QString historyFile = QStringLiteral("labels/sql/Q_Operacoes.sql");
const QString traceabilityFile = QStringLiteral("labels/sql/Q_LoteEntradaDetalhe.sql");
const QString addresses = QStringLiteral("labels/sql/Q_Enderecamento.sql");
const QString devices = QStringLiteral("devices/sql/CarregarParametrizacaoPeriferico.sql");

// One string per row keeps a failed comparison readable and lets a whole result be compared as a
// QStringList. The separator must match the one in the lines that pickRows returns, and boxHistory
// searches for it too.
QString row(const QStringList &values)
{
    return values.join(QStringLiteral(" | "));
}

// The expected texts hold accented letters, so the literals are decoded explicitly as UTF-8.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The accounting blocks are sent as one line: their lines joined with no separator.
QString oneLine(const QString &relativePath)
{
    // Nothing takes the place of the line feed, so the last word of a line and the first of the
    // next touch unless the text itself has a space or a punctuation mark there.
    return statementText(relativePath).remove(QLatin1Char('\n'));
}

// Builds the second form of the devices statement: the common text without its last two lines,
// followed by the text of the item file. The common text must have at least two lines, and
// whatever ends it must fit in those two, because the cut goes by position and not by content.
QString itemFormOfDevices()
{
    QStringList lines = statementText(devices).split(QLatin1Char('\n'));
    lines.removeLast();
    lines.removeLast();
    lines.append(
        statementText(QStringLiteral("devices/sql/CarregarParametrizacaoPerifericoItem.sql")));
    return lines.join(QLatin1Char('\n'));
}

// Brings the results of oracleRows and sqliteRows to the same one-line form that pickRows gives,
// so that sorted can be applied to them.
QStringList rowsText(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &values : rows)
        lines.append(row(values));
    return lines;
}

// Takes the list by value and sorts the copy. Duplicates survive, so a row returned twice still
// differs from a row returned once, which a comparison of sets would hide.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Reads columns by name, so the order of the columns in the statement does not matter here and a
// column that is not asked for goes unchecked. Each call makes its own statement, so no bound
// value carries over from an earlier call. The rows keep the order in which the statement delivers
// them.
QStringList pickRows(hostdb::StandInSession &session, const QString &text, const QVariantMap &binds,
                     const QStringList &columns)
{
    hostdb::StandInStatement statement(session, text);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        statement.bind(it.key(), it.value());
    statement.execute();
    return pick(statement, columns);
}

// This order fixes how the expected rows of boxHistory are written. The helpers below index full
// result rows by the same positions: 1 is the date, 2 to 7 are the six lines, 8 is the record and
// the last is the running number.
const QStringList historyColumns = {QStringLiteral("OPERACAO"),
                                    QStringLiteral("DATA_OPERACAO"),
                                    QStringLiteral("LINHA_1"),
                                    QStringLiteral("LINHA_2"),
                                    QStringLiteral("LINHA_3"),
                                    QStringLiteral("LINHA_4"),
                                    QStringLiteral("LINHA_5"),
                                    QStringLiteral("LINHA_6"),
                                    QStringLiteral("ID_LOTE_ENTRADA"),
                                    QStringLiteral("STATUS"),
                                    QStringLiteral("COR"),
                                    QStringLiteral("PESO_OPERACAO"),
                                    QStringLiteral("SEQUENCIA_OPERACAO")};

// Which disqualification record is number 1 is the engine's choice, so its lines compare as a set.
QStringList comparableHistory(const QList<QStringList> &rows)
{
    // Makes two histories comparable when they differ only in choices the statement leaves open.
    // Used on both sides of the comparison, it drops the running number, sorts the lines of a
    // disqualification and finally sorts the rows.
    QStringList result;
    for (QStringList values : rows) {
        // The running number goes first because rows with the same date may be numbered either way
        // round; left in, it would make equal histories differ.
        values.removeLast();
        if (values.first() == u("Desclassificação Quartos")) {
            // Only the six text lines are sorted; the date, record, status and weight keep their
            // places. With lines Motivo - Hematoma, Motivo - Contusão and four times NULL, the
            // result is Contusão, Hematoma and then the NULL texts, since M sorts before N.
            QStringList lines = values.mid(2, 6);
            lines.sort();
            for (int i = 0; i < 6; ++i)
                values[2 + i] = lines[i];
        }
        result.append(row(values));
    }
    // Rows with equal dates can arrive in either order, so the list is sorted as a whole. The
    // order of the listing is checked in generatedHistoryIsNumberedOldestFirstAndListedNewestFirst
    // instead.
    result.sort();
    return result;
}

// Date and record of each row in the order of its running number.
QStringList numberingOf(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        // The number is compared as an integer, because as text 10 would come before 2.
        return a.last().toInt() < b.last().toInt();
    });
    QStringList keys;
    // A key reads date/record#number, for example 2026-03-03 14:05:00/1#4 for the invoice row of
    // box 000000101.
    for (const QStringList &values : rows)
        keys.append(values.at(1) + QLatin1Char('/') + values.at(8) + QLatin1Char('#') +
                    values.last());
    return keys;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot named with
// _data first to fill the table of the test of the same name. All tests share the two sessions, so
// what one test leaves in the hand-made database or its session is seen by the later ones.
class CorpusTest : public QObject
{
    Q_OBJECT

private:
    TempDatabase m_handMade;
    TempDatabase m_generated;
    // Members are destroyed in reverse order of declaration, so the sessions go before the
    // databases they were opened from. Keep them declared after the TempDatabase members.
    std::unique_ptr<hostdb::StandInSession> m_session;
    std::unique_ptr<hostdb::StandInSession> m_generatedSession;

private Q_SLOTS:
    // Runs once before the other slots. The hand-made database starts empty and receives exactly
    // what CorpusFixture writes, which is what allows the other tests to spell out their expected
    // rows.
    void initTestCase()
    {
        auto writer = hostdb::Fixture::createEmpty(m_handMade.path(), m_handMade.credentials());
        CorpusFixture::write(*writer);
        // The writer is finished before a session opens the same database, so the tests start from
        // a completed fixture.
        writer->finish();
        m_session = m_handMade.open();
        // The tests on this database only read it, so they do not depend on each other's order.
        hostdb::Fixture::createSmall(m_generated.path(), m_generated.credentials());
        m_generatedSession = m_generated.open();
    }

    void sessionSetUpStatementsRun()
    {
        for (const char *file : {"data/sql/SetNlsParameters.sql", "data/sql/SetEmpresa.sql"}) {
            hostdb::StandInStatement statement(*m_session, statementText(QLatin1String(file)));
            // The loop serves both files, and binding goes by name, so the company is bound only
            // for a text that has a parameter.
            if (!statement.parameterNames().isEmpty())
                statement.bind(QStringLiteral("empresa"), 1.0);
            statement.execute();
        }
        // A separate statement reads the company back, which shows that the value belongs to the
        // session and not to the statement that set it. The bound 1.0 must come back as the text
        // 1, without a decimal part.
        QCOMPARE(oracleRows(*m_session, statementText(QStringLiteral("data/sql/GetEmpresa.sql"))),
                 QList<QStringList>{{QStringLiteral("1")}});
    }

    void companyName_data()
    {
        QTest::addColumn<double>("empresa");
        QTest::addColumn<QList<QStringList>>("expected");
        QTest::newRow("existing") << 1.0 << QList<QStringList>{{u("Frigorífico Korva S.A.")}};
        // The code is bound as a double. If the fraction were rounded up on the way, 0.5 would
        // become 1 and find the existing company, so an empty result shows that it is compared as
        // it stands.
        QTest::newRow("half a code") << 0.5 << QList<QStringList>{};
        QTest::newRow("unknown") << 9.0 << QList<QStringList>{};
    }

    void companyName()
    {
        QFETCH(double, empresa);
        QFETCH(QList<QStringList>, expected);
        QCOMPARE(oracleRows(*m_session,
                            statementText(QStringLiteral("data/sql/GetNomeEmpresa.sql")),
                            {{QStringLiteral("empresa"), empresa}}),
                 expected);
    }

    void serverClockIsLocalTime()
    {
        hostdb::StandInStatement statement(
            *m_session, statementText(QStringLiteral("data/sql/GetDataHoraServidor.sql")));
        statement.execute();
        // The column name is expected in mixed case, so the statement must keep the spelling of
        // the alias and not fold it to capitals.
        QCOMPARE(statement.columnName(0), QStringLiteral("Data"));
        QVERIFY(statement.next());
        const QDateTime server = statement.value(0).toDateTime();
        QVERIFY(server.isValid());
        QCOMPARE(server.time().msec(), 0);
        // Two minutes either way leave room for a slow machine between the query and the
        // comparison. A clock in another time zone would be off by far more: one hour already
        // gives 3600 seconds.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 120);
    }

    void handOverRowsAreReadInOrderAndDeleted()
    {
        const QStringList columns = {QStringLiteral("NAME"), QStringLiteral("N_VALUE"),
                                     QStringLiteral("C_VALUE")};
        // The row without N_VALUE is expected after 1, 2 and 3. Oracle puts nulls last in an
        // ascending sort while SQLite puts them first, so this order shows that the translation
        // takes care of it.
        QCOMPARE(pickRows(*m_session,
                          statementText(QStringLiteral("data/sql/GetParametrosBDE.sql")), {},
                          columns),
                 (QStringList{row({u("*BDE*SERVER NAME"), u("1"), u("korva.db")}),
                              row({u("*BDE*LANGUAGE"), u("2"), u("1")}),
                              row({u("*BDE*PASSWORD"), u("3"), u("NULL")}),
                              row({u("*BDE*DEFAULT COMPANY"), u("NULL"), u("2")})}));
        // The deletion has to follow the reading above, which needs the rows, and it leaves them
        // gone for the rest of the run. The count of 4 equals the number of rows just read.
        hostdb::StandInStatement deletion(
            *m_session, statementText(QStringLiteral("data/sql/GetParametrosBDEDelete.sql")));
        deletion.execute();
        QCOMPARE(deletion.rowsAffected(), 4);
        // The two survivors mark the limits of the filter: one has the prefix in small letters,
        // the other has a character before it. SQLite's LIKE ignores the case of ASCII letters by
        // default, so the first would be lost if the pattern were passed on unchanged. The query
        // has no order, hence the sorting.
        QCOMPARE(sorted(pickRows(*m_session, QStringLiteral("select NAME from KORVA.KORVA_SESSION"),
                                 {}, {QStringLiteral("NAME")})),
                 (QStringList{u("*bde*LANGUAGE"), u("X*BDE*LANGUAGE")}));
    }

    void errorTranslation_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");
        // The position of a rule decides when a text fits more than one, so the expected message
        // is that of the earliest match.
        QTest::newRow("first rule in order wins")
            << u("ORA-00942: table or view does not exist") << u("Objeto do banco inexistente.");
        // An error without a rule still yields one row, whose message is null. The caller
        // therefore gets a row to read and not an empty result.
        QTest::newRow("no rule") << u("ORA-00001: unique constraint (X) violated") << u("NULL");
        QTest::newRow("empty") << QString() << u("NULL");
    }

    void errorTranslation()
    {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        // The parameter is written as a number in the statement, and that number serves as its
        // name when it is bound.
        QCOMPARE(pickRows(*m_session, statementText(QStringLiteral("screens/sql/MensagemErro.sql")),
                          {{QStringLiteral("1"), raw}}, {QStringLiteral("MENSAGEM")}),
                 QStringList{expected});
    }

    void accountingInconsistenciesAreRecordedListedAndCleared()
    {
        const QString report = statementText(QStringLiteral("screens/sql/Q_Inconsistencia.sql"));
        const QStringList columns = {QStringLiteral("CHAVE"), QStringLiteral("ESPECIE"),
                                     QStringLiteral("DESCRICAO")};
        // The block is run through oracleRows although it returns no rows of interest; its effect
        // is what the report reads next.
        oracleRows(*m_session, oneLine(QStringLiteral("screens/sql/GravaInconsistencia.sql")));
        // The rows come by kind and then by key: CTE, NFE, then NFS with NS-2 before NS-3. The
        // description of NE-1 must be exactly 250 characters long, so a shorter or longer one
        // fails.
        QCOMPARE(pickRows(*m_session, report, {}, columns),
                 (QStringList{row({u("NE-6"), u("CTE"), u("Frete sem conta")}),
                              row({u("NE-1"), u("NFE"), QString(250, u'x')}),
                              row({u("NS-2"), u("NFS"), u("Conta inexistente")}),
                              row({u("NS-3"), u("NFS"), u("Data em aberto")})}));
        // Clearing comes after the report has been compared. The same report must then be empty,
        // which also leaves nothing behind for later tests.
        oracleRows(*m_session, oneLine(QStringLiteral("screens/sql/ZeraInconsistencia.sql")));
        QCOMPARE(pickRows(*m_session, report, {}, columns), QStringList{});
    }

    // The box number is bound as text, which keeps its leading zeros. The expected rows are in the
    // order of the statement, descending by the label date as displayed text: for box 000000102
    // the item of 07:00:00 stands before that of 06:00:00.
    void boxLookup_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("expected");
        // The reversed record comes first: its label day, 15, sorts above 01 as text.
        QTest::newRow("active and reversed records")
            << u("000000101")
            << QStringList{
                   row({u("15/02/2026 09:00:00"), u(" - "), u("10101 - PICANHA BOVINA"), u("19.25"),
                        u("NULL"), u("NULL"), u("NULL"), u("2026-02-10 00:00:00"), u("PRODUCAO01"),
                        u("3 - Caixa danificada"), u("2"), u("NULL"), u("11"),
                        u("101 - Resfriados"), u("NULL"), u("NULL"), u("2026-02-10 07:00:00")}),
                   row({u("01/03/2026 10:00:00"), u("L0001 - Lote 1"), u("10101 - PICANHA BOVINA"),
                        u("19.25"), u("NULL"), u("C01-R01-N1"), u("Câmara 01"), u("NULL"),
                        u("NULL"), u("NULL"), u("1"), u("ENCERRADO"), u("11"),
                        u("101 - Resfriados"), u("2"), u("MI"), u("2026-02-10 08:00:00")})};
        // No label date: one row per item of the production table, with the item's date; the
        // destination comes from the quarter that was not reversed.
        QTest::newRow("quarter without label date")
            << u("000000102")
            << QStringList{row({u("09/02/2026 07:00:00"), u(" - "), u("10201 - QUARTO TRASEIRO"),
                                u("61"), u("2ª VIA"), u("NULL"), u("NULL"), u("NULL"), u("NULL"),
                                u("NULL"), u("3"), u("NULL"), u("14"), u("101 - Resfriados"),
                                u("2"), u("MI"), u("2026-02-09 00:00:00")}),
                           row({u("09/02/2026 06:00:00"), u(" - "), u("10201 - QUARTO TRASEIRO"),
                                u("61"), u("2ª VIA"), u("NULL"), u("NULL"), u("NULL"), u("NULL"),
                                u("NULL"), u("3"), u("NULL"), u("14"), u("101 - Resfriados"),
                                u("2"), u("MI"), u("2026-02-09 00:00:00")})};
        // A number that no record carries gives no row at all, not a row of nulls.
        QTest::newRow("unknown box") << u("999999999") << QStringList{};
        QTest::newRow("empty number") << QString() << QStringList{};
    }

    void boxLookup()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, expected);
        // This list sets the meaning of each position in the expected rows. ID_LOTE_ENTRADA is the
        // eleventh, so the two rows of box 000000101 belong to record 2, which was reversed, and
        // record 1, which is active.
        const QStringList columns = {
            u("DATA_ETIQUETA"),   u("NUMERO_LOTE"),    u("DESCRICAO"),        u("PESO_BRUTO"),
            u("SEGUNDA_VIA"),     u("ENDERECO"),       u("CAMARA"),           u("DATA_ESTORNO"),
            u("USUARIO_ESTORNO"), u("MOTIVO_ESTORNO"), u("ID_LOTE_ENTRADA"),  u("SITUACAO_PALLET"),
            u("ID_TABELA_PCP"),   u("ALMOXARIFADO"),   u("ID_DESTINO_ABATE"), u("SIGLA"),
            u("DATA_PRODUCAO")};
        QCOMPARE(
            pickRows(*m_session, statementText(lookupFile), {{u("numero_caixa"), box}}, columns),
            expected);
    }

    // The key is the length of the barcode, and the name narrows the result to one item. POSICAO
    // and QTD_DIGITOS tell where an item lies: position 11 with 9 digits covers characters 11 to
    // 19, and the factory code follows at 20 to 22.
    void barcodeLayoutItems_data()
    {
        QTest::addColumn<double>("campoChave");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QStringList>("expected");
        // When no name is given the filter on the name drops out and both items of the layout are
        // returned.
        QTest::newRow("every named item")
            << 30.0 << QString()
            << QStringList{row({u("CODIGO_FABRICA"), u("20"), u("3")}),
                           row({u("NUMERO_CAIXA"), u("11"), u("9")})};
        QTest::newRow("one name") << 30.0 << u("NUMERO_CAIXA")
                                  << QStringList{row({u("NUMERO_CAIXA"), u("11"), u("9")})};
        // An existing layout without the item and a length without a layout look the same to the
        // caller: both give no row.
        QTest::newRow("name the layout lacks") << 12.0 << u("CODIGO_FABRICA") << QStringList{};
        QTest::newRow("no layout of that length") << 31.0 << QString() << QStringList{};
    }

    void barcodeLayoutItems()
    {
        QFETCH(double, campoChave);
        QFETCH(QString, coluna);
        QFETCH(QStringList, expected);
        // The rows are sorted here, so this test does not depend on the order in which the items
        // arrive.
        QCOMPARE(
            sorted(pickRows(*m_session,
                            statementText(QStringLiteral("labels/sql/Q_ParametoCodigoBarras.sql")),
                            {{u("campo_chave"), campoChave}, {u("coluna_relacionada"), coluna}},
                            {u("COLUNA_RELACIONADA"), u("POSICAO"), u("QTD_DIGITOS")})),
            expected);
    }

    // A company whose setting is off returns a row with 0, while one without any numbering returns
    // no row. A caller has to tell these two cases apart.
    void labelNumbering_data()
    {
        QTest::addColumn<double>("empresa");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("without factory code") << 1.0 << QStringList{u("0")};
        QTest::newRow("with factory code") << 2.0 << QStringList{u("1")};
        QTest::newRow("no numbering") << 3.0 << QStringList{};
    }

    void labelNumbering()
    {
        QFETCH(double, empresa);
        QFETCH(QStringList, expected);
        QCOMPARE(pickRows(*m_session,
                          statementText(QStringLiteral("labels/sql/ParametroNumeroEtiqueta.sql")),
                          {{u("codigo_empresa"), empresa}}, {u("IMPRIME_EMPRESA")}),
                 expected);
    }

    void traceability_data()
    {
        QTest::addColumn<double>("box");
        QTest::addColumn<QDateTime>("dataAbate");
        QTest::addColumn<QStringList>("expected");
        // This is the production time of record 1, as boxLookup also shows it. Two of the cases
        // below bind it, which is what lets box 8 be traced by an instant that is not its own.
        const QDateTime printed(QDate(2026, 2, 10), QTime(8, 0));
        // Quarters from third parties weighed in the box's order, summed per origin.
        QTest::newRow("boneless box")
            << 1.0 << printed
            << QStringList{row({u("2026-02-06 00:00:00"), u("2"),
                                u("3002 - Agropecuária Três Irmãos - SIF: 9876"), u("40.25")}),
                           row({u("2026-02-07 00:00:00"), u("1"),
                                u("3001 - Frigorífico Vale Verde"), u("49.5")}),
                           row({u("2026-02-07 00:00:00"), u("1"),
                                u("3001 - Frigorífico Vale Verde - SIF: 1234"), u("84")})};
        // The quarter goes back to two receptions, and its whole weight of 58.25 stands in both
        // rows; it is not divided between the origins. In the boneless case, by contrast, the
        // weights are sums, and the same supplier with and without a SIF number counts as two
        // origins.
        QTest::newRow("own quarter")
            << 3.0 << QDateTime(QDate(2026, 2, 9), QTime(0, 0))
            << QStringList{row({u("2026-02-09 00:00:00"), u("1"),
                                u("Fazenda Santa Luzia - Barretos/SP"), u("58.25")}),
                           row({u("2026-02-10 00:00:00"), u("2"),
                                u("Fazenda Boa Vista - Araçatuba/SP"), u("58.25")})};
        // Boneless meat is found by the printing instant alone, here that of another box.
        QTest::newRow("boneless by printing instant")
            << 8.0 << printed
            << QStringList{row({u("2026-02-09 00:00:00"), u("1"),
                                u("Fazenda Santa Luzia - Barretos/SP"), u("58.25")}),
                           row({u("2026-02-10 00:00:00"), u("2"),
                                u("Fazenda Boa Vista - Araçatuba/SP"), u("58.25")})};
        // Two carcass weighings of one lot count the box once; the other company's lot not at all.
        QTest::newRow("offal") << 9.0 << QDateTime(QDate(2026, 2, 10), QTime(9, 30))
                               << QStringList{
                                      row({u("2026-02-10 00:00:00"), u("2"),
                                           u("Fazenda Boa Vista - Araçatuba/SP"), u("12.5")})};
    }

    void traceability()
    {
        QFETCH(double, box);
        QFETCH(QDateTime, dataAbate);
        QFETCH(QStringList, expected);
        // The parameters are bound here with other capitals than in the generated test of the same
        // file, so both tests together rely on names being matched without regard to case.
        QCOMPARE(pickRows(*m_session, statementText(traceabilityFile),
                          {{u("ID_LOTE_ENTRADA"), box}, {u("Data_Abate"), dataAbate}},
                          {u("DATA_ABATE"), u("LOTE_RECEPCAO"), u("PROCEDENCIA"), u("PESO")}),
                 expected);
    }

    // The rows follow the entry date. The last stay has neither an exit date nor a chamber, yet it
    // must be listed with its address: a missing chamber may blank its own column but must not
    // drop the row.
    void addressHistory()
    {
        QCOMPARE(pickRows(*m_session, statementText(addresses), {{u("id_lote_entrada"), 1.0}},
                          {u("DATA_ENTRADA"), u("DATA_SAIDA"), u("DESCRICAO_CAMARA"),
                           u("DESCRICAO_ENDERECO"), u("USUARIO")}),
                 (QStringList{row({u("2026-02-10 09:00:00"), u("2026-02-11 09:00:00"),
                                   u("Câmara 01"), u("C01-R02-N3"), u("CAMARA01")}),
                              row({u("2026-02-11 09:05:00"), u("2026-02-12 09:00:00"),
                                   u("Câmara 02"), u("C02-R01-N1"), u("CAMARA02")}),
                              row({u("2026-02-12 09:10:00"), u("NULL"), u("NULL"), u("C01-R01-N1"),
                                   u("CAMARA01")})}));
    }

    // Every case lists the operations newest first, with the running number in the last column
    // counting down to 1. The number bound is that of the box, and a box can have several records;
    // the ninth column tells which record a row belongs to.
    void boxHistory_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("expected");
        // A line the statement leaves blank holds one space, which is a different result from
        // NULL; both occur in the rows below.
        const QString blank = u(" ");
        // The storage row and the invoice row show the same six lines. The shipping row of the
        // same box gives another name for client 2001, so its lines are written out separately.
        const QStringList storageLines = {u("Nota Fiscal: NFE - 100001 - Série: 1"),
                                          u("Categoria: 3 - Remessa para Armazenagem"),
                                          u("Cliente: 2001 - Atacadão Central"),
                                          u("Pedido Nro: 1"),
                                          blank,
                                          blank};
        // These are four of the six lines of a row. Production completes them with two blanks,
        // consumption with the user and the movement date.
        const QStringList boningLines = {u("O.P.: 11"), u("Linha de Produção: 1 - Desossa 1"),
                                         u("Descrição: Desossa 1 - 10/02"),
                                         u("Família: 10 - Cortes Nobres")};
        // The numbers run across both records of the box: the reversal of record 2 is number 1 and
        // the production of record 1 is number 2. The one second between invoice and storage is
        // enough to settle their order, 4 and then 5.
        QTest::newRow("storage one second after its invoice")
            << u("000000101")
            << QStringList{
                   row(QStringList{u("Enviada Para Armazenagem"), u("2026-03-03 14:05:01")} +
                       storageLines +
                       QStringList{u("1"), u("Armazenada"), u("2"), u("18.50 Kg"), u("5")}),
                   row(QStringList{u("Faturamento"), u("2026-03-03 14:05:00")} + storageLines +
                       QStringList{u("1"), u("Vendida"), u("2"), u("18.50 Kg"), u("4")}),
                   row({u("Expedição"), u("2026-03-02 10:00:00"), u("Pedido Nro: 1"),
                        u("Categoria: 3 - Remessa para Armazenagem"),
                        u("Cliente: 2001 - Supermercado Bom Preço"), blank,
                        u("Usuário: EXPEDICAO01"), blank, u("1"), u("Expedida"), u("0"),
                        u("18.50 Kg"), u("3")}),
                   row(QStringList{u("Produção"), u("2026-03-01 10:00:00")} + boningLines +
                       QStringList{blank, blank, u("1"), u("Produzida"), u("0"), u("18.50 Kg"),
                                   u("2")}),
                   row({u("Estorno Produção"), u("2026-02-10 07:30:00"), u("Usuário: PRODUCAO01"),
                        u("Motivo: 3 - Caixa danificada"), u("Almoxarifado: 101 - Resfriados"),
                        blank, u("OP: 11 - Desossa 1 - 10/02"), blank, u("2"), u("Estornada"),
                        u("1"), u("18.50 Kg"), u("1")})};
        // Without a label date the production is numbered last and so shown first.
        QTest::newRow("quarter consumed and disqualified")
            << u("000000102")
            << QStringList{
                   row({u("Produção"), u("NULL"), u("O.P.: 14"),
                        u("Linha de Produção: 4 - Quarteio"), u("Descrição: Quarteio 09/02"),
                        u("Família:  - "), blank, blank, u("3"), u("Produzida"), u("0"),
                        u("60.00 Kg"), u("3")}),
                   row({u("Desclassificação Quartos"), u("2026-02-12 00:00:00"),
                        u("Motivo - Contusão"), u("Motivo - Hematoma"), u("NULL"), u("NULL"),
                        u("NULL"), u("NULL"), u("3"), u("Quarto Desclassificado"), u("2"),
                        u("60.00 Kg"), u("2")}),
                   row(QStringList{u("Consumo em O.P."), u("2026-02-10 07:15:00")} + boningLines +
                       QStringList{u("Usuário: DESOSSA01"), u("Data Movimentação: "), u("3"),
                                   u("Consumida Produção"), u("2"), u("58.25 Kg"), u("1")})};
        // Each operation shows its own weight: 55.50 Kg when received and 54.00 Kg when consumed,
        // for the same record.
        QTest::newRow("reception with invoice")
            << u("000000103")
            << QStringList{
                   row(QStringList{u("Consumo em O.P."), u("2026-02-10 07:20:00")} + boningLines +
                       QStringList{u("Usuário: DESOSSA01"),
                                   u("Data Movimentação: 10/02/2026 07:20:00"), u("4"),
                                   u("Consumida Produção"), u("2"), u("54.00 Kg"), u("2")}),
                   row({u("Recepção"), u("2026-02-08 05:10:00"),
                        u("Nota Fiscal: NFE - 50001 - Série: 1"),
                        u("Categoria: 1 - Compra de Matéria-Prima"),
                        u("Fornecedor: 3001 - Frigorífico Vale Verde"), u("Recepção Nro: 1"), blank,
                        blank, u("4"), u("Recepcionada"), u("0"), u("55.50 Kg"), u("1")})};
        // The captions stay when the invoice is missing. Oracle treats a null as empty text when
        // it joins strings, while in SQLite one null makes the whole result null, so a plain
        // translation would lose these lines.
        QTest::newRow("reception without invoice")
            << u("000000105")
            << QStringList{
                   row(QStringList{u("Consumo em O.P."), u("2026-02-10 07:20:00")} + boningLines +
                       QStringList{u("Usuário: DESOSSA01"), u("Data Movimentação: "), u("6"),
                                   u("Consumida Produção"), u("2"), u("40.25 Kg"), u("2")}),
                   row({u("Recepção"), u("2026-02-08 05:10:00"), u("Nota Fiscal: "),
                        u("Categoria: "), u("Fornecedor: 3002 - Agropecuária Três Irmãos"),
                        u("Recepção Nro: 2"), blank, blank, u("6"), u("Recepcionada"), u("0"),
                        u("40.50 Kg"), u("1")})};
        // An Oracle number format writes no zero before the decimal point unless the format asks
        // for one, so half a kilogram reads .50 and not 0.50.
        QTest::newRow("integrated, weight below one")
            << u("000000108")
            << QStringList{row({u("Integração"), u("2026-02-05 12:00:00"),
                                u("Usuário Importação: INTEGRACAO"),
                                u("Almoxarifado: 105 - Terceiros"), blank, blank, blank, blank,
                                u("8"), u("Integrada"), u("0"), u(".50 Kg"), u("1")})};
        // A block entry without a flag counts as an unblocking.
        QTest::newRow("blocked then unblocked")
            << u("000000110")
            << QStringList{row({u("Produção Desbloqueada"), u("2026-02-11 10:00:00"), u("NULL"),
                                u("NULL"), u("Usuário: SIF02"), u("NULL"),
                                u("Setor Responsável: 10 - Garantia da Qualidade"),
                                u("Motivo Desbloqueio: 102 - Análise pendente"), u("10"),
                                u("Desbloqueada"), u("0"), u("10.00 Kg"), u("3")}),
                           row({u("Produção Bloqueada"), u("2026-02-10 10:00:00"), u("NULL"),
                                u("NULL"), u("Usuário: QUALIDADE01"), u("NULL"),
                                u("Setor Responsável: 10 - Garantia da Qualidade"),
                                u("Motivo Bloqueio: 101 - Temperatura acima do limite"), u("10"),
                                u("Bloqueada"), u("1"), u("10.00 Kg"), u("2")}),
                           row(QStringList{u("Produção"), u("2026-02-10 09:00:00")} + boningLines +
                               QStringList{blank, blank, u("10"), u("Produzida"), u("0"),
                                           u("10.00 Kg"), u("1")})};
        QTest::newRow("unknown box") << u("999999999") << QStringList{};
    }

    void boxHistory()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, expected);
        QStringList rows = pickRows(*m_session, statementText(historyFile),
                                    {{u("NUMERO_CAIXA"), box}}, historyColumns);
        // The loop changes the lines in place and turns one of the two possible orders into the
        // other, which is the one expected. The search text includes the separator of row, so the
        // two must change together.
        for (QString &line : rows) {
            // The order of the two motives is the engine's.
            line.replace(u("Motivo - Hematoma | Motivo - Contusão"),
                         u("Motivo - Contusão | Motivo - Hematoma"));
        }
        QCOMPARE(rows, expected);
    }

    // Item 0 stands for no choice, and the test then runs the form that looks for the default
    // item. Any other number selects the form built by itemFormOfDevices.
    void deviceParameters_data()
    {
        QTest::addColumn<QString>("estacao");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("default item of a header with items")
            << u("EXPEDICAO01") << 0
            << QStringList{row({u("com3"), u("4800"), u("Toledo 9091"), u("t"), u("11"), u("0")})};
        // A header without items still gives a row, with a null item number. A header that has
        // items but no default gives none, as the next case shows.
        QTest::newRow("header without items")
            << u("EXPEDICAO02") << 0
            << QStringList{row({u("com2"), u("9600"), u("generica"), u("G"), u("NULL"), u("0")})};
        QTest::newRow("no default item") << u("CAMARA01") << 0 << QStringList{};
        QTest::newRow("workstation names are case-sensitive")
            << u("expedicao01") << 0 << QStringList{};
        // Without a scale model the name and the routine fall back to generica and G, while the
        // port and speed remain those of the chosen item.
        QTest::newRow("chosen item without a scale model")
            << u("EXPEDICAO01") << 12
            << QStringList{row({u("com4"), u("9600"), u("generica"), u("G"), u("12"), u("0")})};
        QTest::newRow("item of another workstation") << u("EXPEDICAO01") << 31 << QStringList{};
        // Item 11 exists, but under EXPEDICAO01. The workstation and the item must both match, so
        // a valid number alone finds nothing.
        QTest::newRow("item of a header without items") << u("EXPEDICAO02") << 11 << QStringList{};
    }

    void deviceParameters()
    {
        QFETCH(QString, estacao);
        QFETCH(int, item);
        QFETCH(QStringList, expected);
        const QString text = item == 0 ? statementText(devices) : itemFormOfDevices();
        QStringList rows = pickRows(
            *m_session, text,
            {{u("NOME_ESTACAO"), estacao}, {u("CODIGO_EMPRESA"), 1}, {u("ITEM_BALANCA"), item}},
            {u("PORTA"), u("BITS_SEGUNDOS"), u("NOME_MODELO_BALANCA"), u("ROTINA"),
             u("ID_PARAMETRO_BALANCA_ITEM"), u("TAMANHO_BUFFER")});
        QCOMPARE(rows, expected);
    }

    // Runs the Oracle text and the SQLite reference for every box number of the generated set, on
    // the same session and with the same bound values. A difference can then only come from the
    // two queries or the translation, not from the data.
    void generatedLookupMatchesHandWrittenSqlite()
    {
        const QString oracle = statementText(lookupFile);
        const QString sqlite = referenceText(QStringLiteral("box_lookup.sql"));
        // Two empty results are equal as well, so the boxes with at least one row are counted. The
        // check after the loop keeps the test from passing on empty results alone.
        int found = 0;
        // The second half of the union brings in boxes whose records were all reversed, which the
        // main table no longer holds.
        for (const QStringList &box : oracleRows(
                 *m_generatedSession,
                 QStringLiteral("select distinct NUMERO_CAIXA from KORVA_PCP.LOTE_ENTRADA union "
                                "select NUMERO_CAIXA from KORVA_PCP.LOTE_ENTRADA_ESTORNO"))) {
            const QVariantMap binds = {{u("numero_caixa"), box.first()}};
            const auto actual = oracleRows(*m_generatedSession, oracle, binds);
            const auto expected = sqliteRows(*m_generatedSession, sqlite, binds);
            // Both sides are sorted, so this compares the rows and how often each occurs, but not
            // their order. The order is covered by boxLookup.
            QCOMPARE(sorted(rowsText(actual)), sorted(rowsText(expected)));
            found += actual.isEmpty() ? 0 : 1;
        }
        QVERIFY(found > 300);
    }

    void generatedHistoryMatchesHandWrittenSqlite()
    {
        const QString oracle = statementText(historyFile);
        const QString sqlite = referenceText(QStringLiteral("box_history.sql"));
        // Collects the operation names met along the way, so that the list at the end can tell
        // whether the generated data reaches each branch it names.
        QSet<QString> operations;
        for (const QStringList &box : oracleRows(
                 *m_generatedSession,
                 QStringLiteral("select NUMERO_CAIXA from KORVA_PCP.LOTE_ENTRADA union select "
                                "NUMERO_CAIXA from KORVA_PCP.LOTE_ENTRADA_ESTORNO"))) {
            const QVariantMap binds = {{u("numero_caixa"), box.first()}};
            const auto actual = oracleRows(*m_generatedSession, oracle, binds);
            const auto expected = sqliteRows(*m_generatedSession, sqlite, binds);
            // Both sides go through the same normalisation, so only the open choices it removes
            // are forgiven. A missing row, a wrong weight or another status still fails.
            QCOMPARE(comparableHistory(actual), comparableHistory(expected));
            QCOMPARE(numberingOf(actual).size(), expected.size());
            for (const QStringList &r : actual)
                operations.insert(r.first());
        }
        // Every kind of operation occurs in the generated set.
        for (const char *kind :
             {"Estorno Produção", "Excluída - Devolução Física", "Excluída - Recepção de Produtos",
              "Produção Bloqueada", "Produção Desbloqueada", "Recepção", "Recepção - NFe Cancelada",
              "Expedição", "Faturamento", "Devolução", "Requisição", "Cancelada em Inventário",
              "Cancelada", "Enviada Para Armazenagem", "Consumo em O.P.",
              "Desclassificação Quartos", "Integração", "Produção", "Reclassificação"})
            QVERIFY2(operations.contains(u(kind)), kind);
    }

    void generatedHistoryIsNumberedOldestFirstAndListedNewestFirst()
    {
        // The bound on the record keeps the number of history queries small; the numbering does
        // not need the full set.
        for (const QStringList &box :
             oracleRows(*m_generatedSession,
                        QStringLiteral("select NUMERO_CAIXA from KORVA_PCP.LOTE_ENTRADA where "
                                       "ID_LOTE_ENTRADA < 60"))) {
            const auto rows = oracleRows(*m_generatedSession, statementText(historyFile),
                                         {{u("NUMERO_CAIXA"), box.first()}});
            for (qsizetype i = 0; i < rows.size(); ++i) {
                // The list runs against the numbering: with five rows, index 0 must carry 5 and
                // index 4 must carry 1. This also rules out gaps and duplicates.
                QCOMPARE(rows[i].last().toInt(), int(rows.size() - i));
                // A row without a date is numbered last and so stands at the top, where a
                // comparison of the text NULL would mean nothing. The other dates are written from
                // year down to second, so comparing them as text orders them by time; equal dates
                // are allowed.
                if (i > 0 && rows[i][1] != u("NULL") && rows[i - 1][1] != u("NULL"))
                    QVERIFY(rows[i][1] <= rows[i - 1][1]);
            }
        }
    }

    void generatedTraceabilityMatchesHandWrittenSqlite()
    {
        const QString oracle = statementText(traceabilityFile);
        const QString sqlite = referenceText(QStringLiteral("traceability.sql"));
        int traced = 0;
        // The date falls back to the production date where there is no slaughter date, so boxes
        // lacking the first are still traced.
        for (const QStringList &box : oracleRows(
                 *m_generatedSession,
                 QStringLiteral("select ID_LOTE_ENTRADA, nvl(DATA_ABATE, DATA_PRODUCAO) D from "
                                "KORVA_PCP.LOTE_ENTRADA"))) {
            const QVariantMap binds = {{u("id_lote_entrada"), box[0].toDouble()},
                                       {u("data_abate"), box[1]}};
            const auto actual = oracleRows(*m_generatedSession, oracle, binds);
            // Nothing is sorted here, so the statement and the reference must agree on the order
            // of the rows too.
            QCOMPARE(actual, sqliteRows(*m_generatedSession, sqlite, binds));
            traced += actual.isEmpty() ? 0 : 1;
        }
        // Many boxes may have no origin on either side; the minimum makes sure that enough
        // comparisons had rows in them.
        QVERIFY(traced > 20);
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(CorpusTest)
#include "tst_corpus.moc"
