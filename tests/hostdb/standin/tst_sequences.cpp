#include "StandInTestSupport.h"

#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/StandInStatement.h"

#include <QSet>
#include <QTest>

using namespace standin::test;

namespace {

// Rows written "a|b c|d": values of a row joined by '|', rows apart by blanks.
QStringList values(const char *rows)
{
    // Gives the same shape as column(), so that expected and actual rows compare directly.
    return QString::fromLatin1(rows).split(QLatin1Char(' '));
}

// Flattens rows to one string each: a row of 1, 1 and 10 becomes "1|1|10", and a row of one column
// stays as it is.
QStringList column(const QList<QStringList> &rows)
{
    QStringList values;
    for (const QStringList &row : rows)
        values.append(row.join(QLatin1Char('|')));
    return values;
}

} // namespace

// Oracle's sequences on the stand-in: numbers as the definition gives them, once per row, kept in
// the file across sessions, CURRVAL per session, and the errors where Oracle refuses them.
class SequencesTest : public QObject
{
    Q_OBJECT

private:
    // The session is declared after the database and so destroyed before it.
    TempDatabase m_db;
    std::unique_ptr<hostdb::StandInSession> m_session;

    // For statements expected to succeed, DDL and DML included; their result is then simply not
    // used.
    QStringList run(const QString &text) { return column(oracleRows(*m_session, text)); }
    // For statements expected to fail, and for the DROP in init(), which may or may not find its
    // sequence.
    QString message(const QString &text) { return oracleMessage(*m_session, text); }
    // Counts the temporary tables of one connection. SQLite lists them in sqlite_temp_master
    // separately for each connection, so the query has to run through the session under test, and
    // as SQLite's own SQL by way of sqliteRows().
    static QString keptTables()
    {
        return QStringLiteral("select count(*) from sqlite_temp_master where type = 'table'");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Companies 1 to 3 give the tests a table of exactly three rows, so one query over it
        // takes three numbers. They have to be inserted before finish(), and the session is opened
        // after it.
        auto writer = hostdb::Fixture::createEmpty(m_db.path(), m_db.credentials());
        for (int company = 1; company <= 3; ++company)
            writer->insert(QStringLiteral("KORVA_FIS.EMPRESA"),
                           {{QStringLiteral("CODIGO_EMPRESA"), company}});
        writer->finish();
        m_session = m_db.open();
    }

    void init()
    {
        // A new session has no CURRVAL yet, which the ORA-08002 checks rely on. The old session is
        // closed by the assignment, after the new one has been opened.
        m_session = m_db.open();
        // Called through message() because most often there is no s to drop, for instance before
        // the first test.
        message(QStringLiteral("drop sequence s"));
        run(QStringLiteral("delete from korva_pcp.pallet"));
    }

    void numbersFollowTheDefinition_data()
    {
        // The options are appended to "create sequence s ". The list of numbers must not be empty,
        // since the test reads its last entry.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("numbers");
        // START WITH defaults to MINVALUE going up, to MAXVALUE (-1) going down.
        QTest::newRow("defaults") << QString() << values("1 2 3");
        // The first number is START WITH itself, not START WITH plus the step.
        QTest::newRow("start and step")
            << QStringLiteral("start with 10 increment by 5") << values("10 15 20");
        QTest::newRow("descending") << QStringLiteral("increment by -2") << values("-1 -3 -5");
        // CYCLE starts again at MINVALUE going up, at MAXVALUE going down.
        QTest::newRow("cycle up") << QStringLiteral("start with 2 minvalue 1 maxvalue 3 cycle "
                                                    "cache 2")
                                  << values("2 3 1 2");
        // After 1 and 0 the next step would pass MINVALUE 0, so the sequence goes on at MAXVALUE 2
        // and not at its START WITH of 1. NOCACHE is needed here: a cycle of three numbers is too
        // short for the default cache, as the "cache over a cycle" row further down shows.
        QTest::newRow("cycle down") << QStringLiteral("start with 1 increment by -1 minvalue 0 "
                                                      "maxvalue 2 cycle nocache")
                                    << values("1 0 2 1");
        // Oracle's own NOMAXVALUE, written out as DDL tools do.
        QTest::newRow("28 nines") << QStringLiteral("maxvalue 9999999999999999999999999999 "
                                                    "nocycle noorder")
                                  << values("1 2");
    }

    void numbersFollowTheDefinition()
    {
        QFETCH(QString, options);
        QFETCH(QStringList, numbers);
        run(QStringLiteral("create sequence s ") + options);
        QStringList taken;
        // Each number is taken by a statement of its own, so the sequence's position has to last
        // from one statement to the next.
        for (qsizetype i = 0; i < numbers.size(); ++i)
            taken += run(QStringLiteral("select s.nextval from dual"));
        QCOMPARE(taken, numbers);
        // CURRVAL repeats the last number taken, also after a cycle has started again.
        QCOMPARE(run(QStringLiteral("select s.currval from dual")), QStringList{numbers.back()});
    }

    void definitionsOracleRefuses_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("error");
        // Oracle's checks of CREATE SEQUENCE, with their messages.
        QTest::newRow("zero step") << QStringLiteral("create sequence s increment by 0")
                                   << QStringLiteral("ORA-04002: INCREMENT must be a non-zero "
                                                     "integer");
        // Equal bounds are refused too; MINVALUE has to be strictly smaller.
        QTest::newRow("empty range") << QStringLiteral("create sequence s minvalue 5 maxvalue 5")
                                     << QStringLiteral("ORA-04004: MINVALUE must be less than "
                                                       "MAXVALUE");
        // No MINVALUE is given, so the default of 1 for a rising sequence applies and 0 lies below
        // it.
        QTest::newRow("start below") << QStringLiteral("create sequence s start with 0")
                                     << QStringLiteral("ORA-04006: START WITH cannot be less "
                                                       "than MINVALUE");
        QTest::newRow("start above")
            << QStringLiteral("create sequence s start with 5 maxvalue 4")
            << QStringLiteral("ORA-04008: START WITH cannot be more than MAXVALUE");
        QTest::newRow("cache of one")
            << QStringLiteral("create sequence s cache 1")
            << QStringLiteral("ORA-04010: the number of values to CACHE must be greater than 1");
        // No CACHE is given either, so the default size is what gets compared with the cycle of
        // three numbers. The "cycle up" row passes with the same range because it asks for CACHE
        // 2.
        QTest::newRow("cache over a cycle")
            << QStringLiteral("create sequence s maxvalue 3 cycle")
            << QStringLiteral("ORA-04013: number to CACHE must be less than one cycle");
        QTest::newRow("not whole") << QStringLiteral("create sequence s start with 1.5")
                                   << QStringLiteral("ORA-01722: invalid number");
        // Sequences and tables share one set of names within a schema, and EMPRESA is already a
        // table there.
        QTest::newRow("name of a table")
            << QStringLiteral("create sequence korva_fis.empresa")
            << QStringLiteral("ORA-00955: name is already used by an existing object");
        QTest::newRow("unknown option") << QStringLiteral("create sequence s step 2")
                                        << QStringLiteral("ORA-00933: SQL command not properly "
                                                          "ended");
    }

    void definitionsOracleRefuses()
    {
        QFETCH(QString, statement);
        QFETCH(QString, error);
        QCOMPARE(message(statement), error);
        // A refused definition must leave nothing behind. As init() dropped s, the name has to be
        // unknown still.
        QCOMPARE(message(QStringLiteral("select s.nextval from dual")),
                 QStringLiteral("ORA-02289: sequence does not exist"));
    }

    void nextvalPastTheEndWithoutCycle_data()
    {
        // Both ranges hold exactly two numbers, 1 and 2 or -1 and -2, so the third NEXTVAL is the
        // one that fails.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("error");
        // ORA-08004 names the sequence and the bound it passed.
        QTest::newRow("up") << QStringLiteral("maxvalue 2")
                            << QStringLiteral("ORA-08004: sequence S.NEXTVAL exceeds MAXVALUE "
                                              "and cannot be instantiated");
        QTest::newRow("down") << QStringLiteral("increment by -1 minvalue -2")
                              << QStringLiteral("ORA-08004: sequence S.NEXTVAL goes below "
                                                "MINVALUE and cannot be instantiated");
    }

    void nextvalPastTheEndWithoutCycle()
    {
        QFETCH(QString, options);
        QFETCH(QString, error);
        run(QStringLiteral("create sequence s ") + options);
        // These two calls use up the range; either of them failing would mean a bound is applied
        // too early.
        run(QStringLiteral("select s.nextval from dual"));
        run(QStringLiteral("select s.nextval from dual"));
        QCOMPARE(message(QStringLiteral("select s.nextval from dual")), error);
        // The failed NEXTVAL does not take CURRVAL away from the session. Only the number of rows
        // is checked, not the value.
        QCOMPARE(run(QStringLiteral("select s.currval from dual")).size(), 1);
    }

    void nextvalAdvancesOncePerRow_data()
    {
        // The statement runs first, then the query, whose rows are compared. Where the query
        // itself takes the numbers, the statement is a plain SELECT 1 that leaves the sequence
        // alone.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("rows");
        // Every NEXTVAL and CURRVAL of a sequence in one row gives the row's one new number.
        QTest::newRow("select list") << QStringLiteral("select 1 from dual")
                                     << QStringLiteral("select s.currval, s.nextval, "
                                                       "korva.s.nextval * 10 from dual")
                                     << values("1|1|10");
        // Three companies take three numbers, although NEXTVAL stands twice in the list.
        QTest::newRow("rows of a query")
            << QStringLiteral("select 1 from dual")
            << QStringLiteral("select codigo_empresa, s.nextval, s.nextval from korva_fis.empresa "
                              "where rownum <= 3")
            << values("1|1|1 2|2|2 3|3|3");
        // 1 * 10 + 1 = 11. If each mention took a number of its own, the id would be 12 instead.
        QTest::newRow("insert values")
            << QStringLiteral("insert into korva_pcp.pallet (id_pallet, situacao) values "
                              "(s.nextval * 10 + s.nextval, s.currval)")
            << QStringLiteral("select id_pallet, situacao from korva_pcp.pallet") << values("11|1");
        // The same sum for three rows: 11, 22 and 33, with CURRVAL following each row's number.
        QTest::newRow("insert select")
            << QStringLiteral("insert into korva_pcp.pallet (id_pallet, situacao) select "
                              "s.nextval * 10 + s.nextval, s.currval from korva_fis.empresa")
            << QStringLiteral("select id_pallet, situacao from korva_pcp.pallet order by 1")
            << values("11|1 22|2 33|3");
        // Changes RAZAO_SOCIAL for good, as init() does not reset the companies. The other tests
        // read only CODIGO_EMPRESA or count rows, so they do not notice.
        QTest::newRow("update set")
            << QStringLiteral("update korva_fis.empresa set razao_social = s.nextval || '-' || "
                              "s.currval")
            << QStringLiteral("select razao_social from korva_fis.empresa order by 1")
            << values("1-1 2-2 3-3");
        // CURRVAL in the second INSERT reads the number the first one took and takes none itself:
        // 1, then 1 + 10 = 11.
        QTest::newRow("block statements")
            << QStringLiteral("begin insert into korva_pcp.pallet (id_pallet) values "
                              "(s.nextval); insert into korva_pcp.pallet (id_pallet) values "
                              "(s.currval + 10); end;")
            << QStringLiteral("select id_pallet from korva_pcp.pallet order by 1")
            << values("1 11");
        // Each assignment takes a number: v is 1, then 2 + 1 = 3. The loop takes 3 and 4, which
        // gives 3 * 10 + 3 = 33 and 4 * 10 + 3 = 43.
        QTest::newRow("PL/SQL assignment and loop")
            << QStringLiteral("declare v number; begin v := s.nextval; v := s.nextval + v; for i "
                              "in 1..2 loop insert into korva_pcp.pallet (id_pallet) values "
                              "(s.nextval * 10 + v); end loop; end;")
            << QStringLiteral("select id_pallet from korva_pcp.pallet order by 1")
            << values("33 43");
    }

    void nextvalAdvancesOncePerRow()
    {
        QFETCH(QString, statement);
        QFETCH(QString, query);
        QFETCH(QStringList, rows);
        run(QStringLiteral("create sequence s"));
        run(statement);
        QCOMPARE(run(query), rows);
    }

    void refusedWhereOracleForbidsThem_data()
    {
        QTest::addColumn<QString>("statement");
        // ORA-02287: no NEXTVAL or CURRVAL in a sub-query, a WHERE, GROUP BY or ORDER BY, with
        // DISTINCT or set operators, in a DELETE, or inside a group function.
        const QString empresa = QStringLiteral(" from korva_fis.empresa");
        QTest::newRow("sub-query")
            << QStringLiteral("select (select s.nextval from dual)") + empresa;
        QTest::newRow("inline view")
            << QStringLiteral("select n from (select s.nextval n from dual)");
        QTest::newRow("with") << QStringLiteral("with w as (select s.nextval n from dual) select n "
                                                "from w");
        // The session has no CURRVAL at this point, so the forbidden place must be reported ahead
        // of ORA-08002. The DELETE row below depends on the same order.
        QTest::newRow("where") << QStringLiteral("select 1") + empresa +
                                      QStringLiteral(" where codigo_empresa = s.currval");
        QTest::newRow("group by") << QStringLiteral("select count(*)") + empresa +
                                         QStringLiteral(" group by s.nextval");
        // The sort key is an ordinary column; the ORDER BY alone is enough to forbid NEXTVAL in
        // the select list.
        QTest::newRow("order by") << QStringLiteral("select s.nextval") + empresa +
                                         QStringLiteral(" order by codigo_empresa");
        QTest::newRow("distinct") << QStringLiteral("select distinct s.nextval") + empresa;
        QTest::newRow("union") << QStringLiteral("select s.nextval from dual union all select 1 "
                                                 "from dual");
        QTest::newRow("group function") << QStringLiteral("select max(s.nextval)") + empresa;
        QTest::newRow("delete") << QStringLiteral("delete from korva_pcp.pallet where id_pallet = "
                                                  "s.currval");
        // The pallet table is empty here, so the refusal cannot wait until a row is compared.
        QTest::newRow("update where")
            << QStringLiteral("update korva_pcp.pallet set situacao = 'A' where id_pallet = "
                              "s.nextval");
        // NEXTVAL directly in VALUES is allowed, as the "insert values" row above shows; the
        // sub-query around it is what makes this an error.
        QTest::newRow("insert sub-query")
            << QStringLiteral("insert into korva_pcp.pallet (id_pallet) values ((select "
                              "s.nextval from dual))");
    }

    void refusedWhereOracleForbidsThem()
    {
        QFETCH(QString, statement);
        run(QStringLiteral("create sequence s"));
        QCOMPARE(message(statement), QStringLiteral("ORA-02287: sequence number not allowed here"));
        // The refused statement must not have used up a number: the next one is still 1.
        QCOMPARE(run(QStringLiteral("select s.nextval from dual")), values("1"));
    }

    void unknownSequence_data()
    {
        QTest::addColumn<QString>("statement");
        // ORA-02289 wherever the sequence is named, even where no row reads it.
        QTest::newRow("nextval") << QStringLiteral("select nada.nextval from dual");
        // An unknown sequence is reported as such and not as a CURRVAL that is undefined in this
        // session.
        QTest::newRow("currval") << QStringLiteral("select nada.currval from dual");
        QTest::newRow("no row") << QStringLiteral("select nada.nextval from korva_fis.empresa "
                                                  "where 1 = 0");
        // s does exist, but in the schema korva, as korva.s.nextval in an earlier test shows. A
        // name qualified with another schema must not fall back to it.
        QTest::newRow("other schema") << QStringLiteral("select korva_pcp.s.nextval from dual");
        QTest::newRow("insert") << QStringLiteral("insert into korva_pcp.pallet (id_pallet) "
                                                  "values (nada.nextval)");
        QTest::newRow("drop") << QStringLiteral("drop sequence nada");
    }

    void unknownSequence()
    {
        QFETCH(QString, statement);
        // Only the "other schema" row needs this sequence: without it that row would get its error
        // merely because there is no s at all.
        run(QStringLiteral("create sequence s"));
        QCOMPARE(message(statement), QStringLiteral("ORA-02289: sequence does not exist"));
    }

    // A block's error names the line of its statement, past the steps a NEXTVAL adds before it.
    void blockErrorNamesTheLineOfItsStatement()
    {
        run(QStringLiteral("create sequence s"));
        const QString error = message(
            QStringLiteral("BEGIN\n  INSERT INTO korva_pcp.pallet (id_pallet) VALUES (s.nextval);\n"
                           "  INSERT INTO korva_pcp.pallet (id_pallet) VALUES (1);\n"
                           "  INSERT INTO korva_pcp.pallet (id_pallet) VALUES (s.nextval);\nEND;"));
        // Only the start and the end of the text are checked, so the wording in between, such as
        // the constraint's name, is left open. The full error is printed on failure.
        QVERIFY2(error.startsWith(QLatin1String("ORA-00001: ")), qPrintable(error));
        QVERIFY2(error.endsWith(QLatin1String("\nORA-06512: at line 3")), qPrintable(error));
    }

    // ORA-08002 until the session takes a number; the numbers themselves belong to the file.
    void currvalBelongsToTheSession()
    {
        run(QStringLiteral("create sequence s"));
        const QString undefined =
            QStringLiteral("ORA-08002: sequence S.CURRVAL is not yet defined in this session");
        QCOMPARE(message(QStringLiteral("select s.currval from dual")), undefined);
        QCOMPARE(run(QStringLiteral("select s.nextval from dual")), values("1"));
        // A second session open beside the first: it has no CURRVAL although the first one does,
        // yet its NEXTVAL goes on at 2.
        auto other = m_db.open();
        QCOMPARE(oracleMessage(*other, QStringLiteral("select s.currval from dual")), undefined);
        QCOMPARE(column(oracleRows(*other, QStringLiteral("select s.nextval from dual"))),
                 values("2"));
        // The other session's 2 must not show here; this session's last number is still 1.
        QCOMPARE(run(QStringLiteral("select s.currval from dual")), values("1"));
        // Both sessions that took numbers are closed from here on, so the 3 can only come from
        // what the file holds.
        other.reset();
        m_session = m_db.open();
        QCOMPARE(run(QStringLiteral("select s.nextval from dual")), values("3"));
    }

    // A query's kept rows go with its cursor: read to the end, let go of, or dropped unread.
    void keptRowsLastAsLongAsTheirCursor()
    {
        run(QStringLiteral("create sequence s"));
        // The number in the select list makes twenty different texts, so tables kept per text
        // would pile up and show in the count below.
        for (int i = 1; i <= 20; ++i)
            run(QStringLiteral("select s.nextval, %1 from dual").arg(i));
        hostdb::StandInStatement unfinished(*m_session, QStringLiteral("select s.nextval from "
                                                                       "korva_fis.empresa"));
        // Three rows are selected and one is read; finish() has to let go of the rest while the
        // statement object lives on.
        unfinished.execute();
        QVERIFY(unfinished.next());
        unfinished.finish();
        m_session->beginTransaction();
        {
            // Executed but not read, and destroyed at the end of the scope while the transaction
            // is still open. Its rows must be gone once the commit is done.
            hostdb::StandInStatement unread(*m_session,
                                            QStringLiteral("select s.nextval, 0 from dual"));
            unread.execute();
        }
        m_session->commit();
        QCOMPARE(column(sqliteRows(*m_session, keptTables())), values("0"));
    }

    // Two cursors of one text, open at once, each read the rows their own run took.
    void cursorsOfOneTextKeepTheirOwnRows()
    {
        run(QStringLiteral("create sequence s"));
        const QString text = QStringLiteral("select s.nextval from korva_fis.empresa");
        hostdb::StandInStatement first(*m_session, text);
        hostdb::StandInStatement second(*m_session, text);
        first.execute();
        QVERIFY(first.next());
        // Runs while the first cursor has delivered one row of three. The first must still read 2
        // and 3 afterwards, so its numbers are fixed before this run takes 4 to 6.
        second.execute();
        QStringList read = {first.value(0).toString()};
        while (first.next())
            read.append(first.value(0).toString());
        while (second.next())
            read.append(second.value(0).toString());
        QCOMPARE(read, values("1 2 3 4 5 6"));
        // Both statement objects still exist here; reading them to the end is what must have
        // removed their tables.
        QCOMPARE(column(sqliteRows(*m_session, keptTables())), values("0"));
    }

    // Sessions in several threads never take the same number, whichever statement takes it.
    void concurrentSessionsTakeDistinctNumbers()
    {
        // The sessions take 450 numbers in all, well over one cache of 100, so the test runs past
        // the end of a cached range several times.
        run(QStringLiteral("create sequence s cache 100"));
        constexpr int perSession = 150;
        // Sized up front with one list per thread. Thread t writes to taken[t] alone, so no lock
        // is needed.
        std::vector<QStringList> taken(3);
        const std::vector<QString> failures =
            m_db.concurrently(3, [&taken](hostdb::StandInSession &session, int t) {
                for (int i = 0; i < perSession; ++i) {
                    // Session 0 takes its numbers in a query over one company; the others take
                    // them in an INSERT and learn them from CURRVAL.
                    if (t == 0) {
                        taken[t] += column(oracleRows(
                            session, QStringLiteral("select s.nextval from korva_fis.empresa "
                                                    "where codigo_empresa = 1")));
                    } else {
                        oracleRows(session, QStringLiteral("insert into korva_pcp.pallet "
                                                           "(id_pallet) values (s.nextval)"));
                        // CURRVAL belongs to the session, so this is the number the INSERT just
                        // took, even if another thread has taken more since.
                        taken[t] += column(
                            oracleRows(session, QStringLiteral("select s.currval from dual")));
                    }
                }
            });
        QCOMPARE(failures, std::vector<QString>(3));
        QSet<QString> distinct;
        for (const QStringList &numbers : taken)
            distinct.unite(QSet<QString>(numbers.begin(), numbers.end()));
        // A number taken twice would appear once in the set and make it smaller than 3 * 150 =
        // 450.
        QCOMPARE(distinct.size(), 3 * perSession);
        // Two of the three sessions insert, 150 pallets each, so 300 rows show that no INSERT was
        // lost.
        QCOMPARE(run(QStringLiteral("select count(*) from korva_pcp.pallet")),
                 QStringList{QString::number(2 * perSession)});
    }
};

// The sessions and the database need no window system, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SequencesTest)
#include "tst_sequences.moc"
