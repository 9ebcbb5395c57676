#include "StandInTestSupport.h"

#include "hostdb/generator/Fixture.h"

#include <QRegularExpression>
#include <QTest>

using namespace standin::test;

namespace {

const QString inconsistencies = QStringLiteral("KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");

// The value bound to :v; none for an invalid one.
QVariantMap bound(const QVariant &value)
{
    if (!value.isValid())
        return {};
    return {{QStringLiteral("v"), value}};
}

} // namespace

// Every write stores a value as its column's Oracle type holds it, or fails with the error
// Oracle gives and stores nothing: VALUES, INSERT ... SELECT, UPDATE, MERGE, binds and blocks.
class WritesTest : public QObject
{
    Q_OBJECT

private:
    TempDatabase m_db;
    std::unique_ptr<hostdb::StandInSession> m_session;

    // The table's rows as SQLite keeps them, with each value's storage class.
    QList<QStringList> stored(const QString &table)
    {
        QList<QStringList> rows;
        const QStringList columns =
            sqliteRows(*m_session,
                       QStringLiteral("select group_concat('typeof(' || name || ') || '':'' || "
                                      "quote(' || name || ')', ', ') from pragma_table_info('") +
                           table + QLatin1String("')"))
                .value(0)
                .value(0)
                .split(QStringLiteral(", "));
        return sqliteRows(*m_session,
                          QStringLiteral("select ") + columns.join(QLatin1String(", ")) +
                              QLatin1String(" from ") + table + QLatin1String(" order by rowid"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        auto writer = hostdb::Fixture::createEmpty(m_db.path(), m_db.credentials());
        writer->insert(inconsistencies, {{QStringLiteral("ID_INCONSISTENCIA"), 1}});
        writer->insert(QStringLiteral("KORVA_PCP.PARAMETRO_BALANCA"),
                       {{QStringLiteral("ID_PARAMETRO_BALANCA"), 1}});
        writer->finish();
        m_session = m_db.open();
    }

    void aWriteStoresTheColumnsType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("binds");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected"); // storage class and value, as SQLite quotes it

        const auto row = [](const char *rule, const char *text, const QVariant &bind,
                            const char *column, const char *expected) {
            QTest::newRow(rule) << QString::fromUtf8(text) << bound(bind) << column << expected;
        };
        const char *const scale = "update korva_pcp.parametro_balanca set bits_parada = %1 where "
                                  "id_parametro_balanca = 1";
        row("NUMBER(p,s) rounds to its scale, halves away from zero",
            QByteArray(scale).replace("%1", "1.23456").constData(), QVariant(), "BITS_PARADA",
            "real:1.235");
        row("NUMBER(p,s) takes a text as the number it reads",
            QByteArray(scale).replace("%1", "'-2.0005'").constData(), QVariant(), "BITS_PARADA",
            "real:-2.001");
        row("NUMBER(p,s) with a bind", QByteArray(scale).replace("%1", ":v").constData(),
            QStringLiteral("7.25"), "BITS_PARADA", "real:7.25");
        row("NUMBER(p,s) takes p - s whole digits",
            QByteArray(scale).replace("%1", "9999999.9994").constData(), QVariant(), "BITS_PARADA",
            "real:9999999.999");
        row("a number written into VARCHAR2 is Oracle's text of it",
            "update korva_fis.inconsistencia_contabilizacao set chave = 0.5", QVariant(), "CHAVE",
            "text:'.5'");
        row("a number bound for VARCHAR2 is Oracle's text of it",
            "update korva_fis.inconsistencia_contabilizacao set especie = :v", -0.25, "ESPECIE",
            "text:'-.25'");
        row("a date written into CLOB is its text in the session's format",
            "update korva_fis.inconsistencia_contabilizacao set descricao_erro = "
            "to_date('05/01/2026 10:20', 'DD/MM/YYYY HH24:MI')",
            QVariant(), "DESCRICAO_ERRO", "text:'05/01/2026 10:20:00'");
        row("a date written into VARCHAR2 is its text in the session's format",
            "update korva_fis.inconsistencia_contabilizacao set chave = date '2026-01-05'",
            QVariant(), "CHAVE", "text:'05/01/2026 00:00:00'");
        row("a text of digits written into NUMBER is the number",
            "update korva_fis.inconsistencia_contabilizacao set codigo_empresa = ' 12 '",
            QVariant(), "CODIGO_EMPRESA", "integer:12");
        row("a text with an exponent written into NUMBER is the number",
            "update korva_fis.inconsistencia_contabilizacao set codigo_empresa = '1.5E2'",
            QVariant(), "CODIGO_EMPRESA", "integer:150");
        row("a bind of digits written into NUMBER is the number",
            "update korva_fis.inconsistencia_contabilizacao set codigo_empresa = :v",
            QStringLiteral("+42"), "CODIGO_EMPRESA", "integer:42");
        row("a text written into DATE is read in the session's format",
            "update korva_fis.inconsistencia_contabilizacao set data = '05/01/2026 10:20:30'",
            QVariant(), "DATA", "text:'2026-01-05 10:20:30'");
        row("a bound date written into DATE is the date",
            "update korva_fis.inconsistencia_contabilizacao set data = :v",
            QStringLiteral("2026-01-05 10:20:30"), "DATA", "text:'2026-01-05 10:20:30'");
        row("a bound QDateTime written into DATE is the date",
            "update korva_fis.inconsistencia_contabilizacao set data = :v",
            QDateTime(QDate(2026, 1, 6), QTime(7, 8, 9)), "DATA", "text:'2026-01-06 07:08:09'");
        row("SET (a, b) = (SELECT ...) converts each column",
            "update korva_fis.inconsistencia_contabilizacao set (codigo_empresa, chave) = (select "
            "'11', 0.5 from dual)",
            QVariant(), "CODIGO_EMPRESA || ' ' || CHAVE", "text:'11 .5'");
        row("MERGE's SET converts as UPDATE's",
            "merge into korva_fis.inconsistencia_contabilizacao t using (select 1 id from dual) s "
            "on (t.id_inconsistencia = s.id) when matched then update set t.codigo_empresa = '7'",
            QVariant(), "CODIGO_EMPRESA", "integer:7");
        row("a block's UPDATE converts as a statement's",
            "begin update korva_fis.inconsistencia_contabilizacao set codigo_empresa = '8'; end;",
            QVariant(), "CODIGO_EMPRESA", "integer:8");
        row("a block's variable written into NUMBER",
            "declare v varchar2(10) := '9'; begin update "
            "korva_fis.inconsistencia_contabilizacao set codigo_empresa = v; end;",
            QVariant(), "CODIGO_EMPRESA", "integer:9");
    }

    void aWriteStoresTheColumnsType()
    {
        QFETCH(QString, text);
        QFETCH(QVariantMap, binds);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        oracleRows(*m_session, text, binds);
        const QString table = text.contains(QLatin1String("parametro_balanca"))
                                  ? QStringLiteral("korva_pcp__parametro_balanca")
                                  : QStringLiteral("korva_fis__inconsistencia_contabilizacao");
        QCOMPARE(sqliteRows(*m_session, QStringLiteral("select typeof(") + column +
                                            QLatin1String(") || ':' || quote(") + column +
                                            QLatin1String(") from ") + table)
                     .value(0)
                     .value(0),
                 expected);
    }

    void insertedRowsConvertAsTheirColumns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("binds");
        QTest::addColumn<QString>(
            "expected"); // CODIGO_EMPRESA, DATA and CHAVE as SQLite keeps them

        QTest::newRow("VALUES take each column's type")
            << "insert into korva_fis.inconsistencia_contabilizacao (id_inconsistencia, "
               "codigo_empresa, data, chave) values (10, '3', '06/01/2026', 4.5)"
            << QVariantMap() << "integer:3 text:'2026-01-06 00:00:00' text:'4.5'";
        QTest::newRow("INSERT ... SELECT takes each column's type")
            << "insert into korva_fis.inconsistencia_contabilizacao (id_inconsistencia, "
               "codigo_empresa, data, chave) select 11, '0003', '07/01/2026', 0.75 from dual"
            << QVariantMap() << "integer:3 text:'2026-01-07 00:00:00' text:'.75'";
        QTest::newRow("binds take each column's type")
            << "insert into korva_fis.inconsistencia_contabilizacao (id_inconsistencia, "
               "codigo_empresa, data, chave) values (12, :n, :d, :t)"
            << QVariantMap{{QStringLiteral("n"), QStringLiteral("5")},
                           {QStringLiteral("d"), QDate(2026, 1, 5)},
                           {QStringLiteral("t"), 5}}
            << "integer:5 text:'2026-01-05 00:00:00' text:'5'";
        QTest::newRow("MERGE's INSERT takes each column's type")
            << "merge into korva_fis.inconsistencia_contabilizacao t using (select 13 id from "
               "dual) s on (t.id_inconsistencia = s.id) when not matched then insert "
               "(id_inconsistencia, codigo_empresa, data, chave) values (s.id, '6', "
               "'08/01/2026', 1)"
            << QVariantMap() << "integer:6 text:'2026-01-08 00:00:00' text:'1'";
    }

    void insertedRowsConvertAsTheirColumns()
    {
        QFETCH(QString, text);
        QFETCH(QVariantMap, binds);
        QFETCH(QString, expected);
        oracleRows(*m_session, text, binds);
        const QList<QStringList> rows = sqliteRows(
            *m_session, QStringLiteral("select typeof(CODIGO_EMPRESA) || ':' || "
                                       "quote(CODIGO_EMPRESA) || ' ' || typeof(DATA) || ':' || "
                                       "quote(DATA) || ' ' || typeof(CHAVE) || ':' || quote(CHAVE) "
                                       "from korva_fis__inconsistencia_contabilizacao order by "
                                       "ID_INCONSISTENCIA desc limit 1"));
        QCOMPARE(rows.value(0).value(0), expected);
    }

    void aWriteOracleRefusesStoresNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("binds");
        QTest::addColumn<QString>("expected"); // a pattern of the whole message

        const auto row = [](const char *rule, const char *text, const QVariant &bind,
                            const char *expected) {
            QTest::newRow(rule) << QString::fromUtf8(text) << bound(bind)
                                << QString::fromUtf8(expected);
        };
        row("ORA-01722: a text that is no number written into NUMBER",
            "insert into korva_fis.inconsistencia_contabilizacao (id_inconsistencia, "
            "codigo_empresa) values (20, 'abc')",
            QVariant(), "ORA-01722: invalid number");
        row("ORA-01722: into the key column",
            "insert into korva_fis.inconsistencia_contabilizacao (id_inconsistencia) values ('x1')",
            QVariant(), "ORA-01722: invalid number");
        row("ORA-01722: a bind that is no number",
            "update korva_fis.inconsistencia_contabilizacao set codigo_empresa = :v",
            QStringLiteral("12,5"), "ORA-01722: invalid number");
        row("ORA-01722: SET (a, b) = (SELECT ...)",
            "update korva_fis.inconsistencia_contabilizacao set (chave, codigo_empresa) = (select "
            "'k', 'x' from dual)",
            QVariant(), "ORA-01722: invalid number");
        row("ORA-01407: SET (a, b) = (SELECT ...) of a NOT NULL column",
            "update korva_fis.inconsistencia_contabilizacao set (chave, id_inconsistencia) = "
            "(select 'k', null from dual)",
            QVariant(),
            "ORA-01407: cannot update \\(\"KORVA_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"."
            "\"ID_INCONSISTENCIA\"\\) to NULL");
        row("ORA-01722: INSERT ... SELECT",
            "insert into korva_fis.inconsistencia_contabilizacao (id_inconsistencia, "
            "codigo_empresa) select 21, 'abc' from dual",
            QVariant(), "ORA-01722: invalid number");
        row("ORA-01722: MERGE's UPDATE",
            "merge into korva_fis.inconsistencia_contabilizacao t using (select 1 id from dual) s "
            "on (t.id_inconsistencia = s.id) when matched then update set t.codigo_empresa = 'a'",
            QVariant(), "ORA-01722: invalid number");
        row("ORA-01722: MERGE's INSERT",
            "merge into korva_fis.inconsistencia_contabilizacao t using (select 22 id from dual) s "
            "on (t.id_inconsistencia = s.id) when not matched then insert (id_inconsistencia, "
            "codigo_empresa) values (s.id, 'a')",
            QVariant(), "ORA-01722: invalid number");
        row("ORA-01722: a block's INSERT, at its line",
            "begin\n  insert into korva_fis.inconsistencia_contabilizacao (id_inconsistencia, "
            "codigo_empresa) values (23, 'abc');\nend;",
            QVariant(), "ORA-01722: invalid number\nORA-06512: at line 2");
        row("ORA-01438: more whole digits than NUMBER(p,s) takes",
            "update korva_pcp.parametro_balanca set bits_parada = 12345678", QVariant(),
            "ORA-01438: value larger than specified precision allowed for this column");
        row("ORA-01438: rounding up past the precision",
            "update korva_pcp.parametro_balanca set bits_parada = 9999999.9995", QVariant(),
            "ORA-01438: value larger than specified precision allowed for this column");
        row("ORA-01438: a bind", "update korva_pcp.parametro_balanca set bits_parada = :v",
            QStringLiteral("-10000000"),
            "ORA-01438: value larger than specified precision allowed for this column");
        row("ORA-01858: letters where the session's format reads digits",
            "update korva_fis.inconsistencia_contabilizacao set data = 'ab/01/2026'", QVariant(),
            "ORA-01858: a non-numeric character was found where a numeric was expected");
        row("ORA-01843: a month beyond 12",
            "update korva_fis.inconsistencia_contabilizacao set data = '05/13/2026'", QVariant(),
            "ORA-01843: not a valid month");
        row("ORA-01830: text after the session's format",
            "update korva_fis.inconsistencia_contabilizacao set data = '05/01/2026 10:20:30 h'",
            QVariant(),
            "ORA-01830: date format picture ends before converting entire input string");
        row("ORA-00932: a date written into NUMBER",
            "update korva_fis.inconsistencia_contabilizacao set codigo_empresa = sysdate",
            QVariant(), "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        row("ORA-00932: a number written into DATE",
            "update korva_fis.inconsistencia_contabilizacao set data = 5", QVariant(),
            "ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        row("ORA-12899: a bound number longer than VARCHAR2(n)",
            "update korva_fis.inconsistencia_contabilizacao set especie = :v", 12345678901LL,
            "ORA-12899: value too large for column \"KORVA_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"."
            "\"ESPECIE\" \\(actual: 11, maximum: 10\\)");
        row("ORA-12899: a number's text longer than VARCHAR2(n)",
            "update korva_fis.inconsistencia_contabilizacao set especie = 1234.56789012",
            QVariant(),
            "ORA-12899: value too large for column \"KORVA_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"."
            "\"ESPECIE\" \\(actual: 13, maximum: 10\\)");
        row("ORA-01407: UPDATE of a NOT NULL column to NULL",
            "update korva_fis.inconsistencia_contabilizacao set id_inconsistencia = null",
            QVariant(),
            "ORA-01407: cannot update \\(\"KORVA_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"."
            "\"ID_INCONSISTENCIA\"\\) to NULL");
        row("ORA-01407: MERGE's UPDATE",
            "merge into korva_fis.inconsistencia_contabilizacao t using (select 1 id, null e from "
            "dual) s on (t.codigo_empresa = s.id) when matched then update set "
            "t.id_inconsistencia = s.e",
            QVariant(),
            "ORA-01407: cannot update \\(\"KORVA_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"."
            "\"ID_INCONSISTENCIA\"\\) to NULL");
        row("ORA-01400: INSERT of NULL into a NOT NULL column",
            "insert into korva_fis.inconsistencia_contabilizacao (chave) values ('k')", QVariant(),
            "ORA-01400: cannot insert NULL into \\(\"KORVA_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"."
            "\"ID_INCONSISTENCIA\"\\)");
    }

    void aWriteOracleRefusesStoresNothing()
    {
        QFETCH(QString, text);
        QFETCH(QVariantMap, binds);
        QFETCH(QString, expected);
        oracleRows(*m_session, QStringLiteral("update korva_fis.inconsistencia_contabilizacao set "
                                              "codigo_empresa = 1"));
        const QList<QStringList> before =
            stored(QStringLiteral("korva_fis__inconsistencia_contabilizacao"));
        const QList<QStringList> scales = stored(QStringLiteral("korva_pcp__parametro_balanca"));
        const QString message = oracleMessage(*m_session, text, binds);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(expected))
                     .match(message)
                     .hasMatch(),
                 qPrintable(message));
        QCOMPARE(stored(QStringLiteral("korva_fis__inconsistencia_contabilizacao")), before);
        QCOMPARE(stored(QStringLiteral("korva_pcp__parametro_balanca")), scales);
    }
};

QTEST_GUILESS_MAIN(WritesTest)
#include "tst_writes.moc"
