#include "StandInTestSupport.h"

#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/StandInStatement.h"

#include <QTest>

using namespace standin::test;

namespace {

// Pallets written "id:situacao", apart by blanks.
QStringList palletRows(const char *rows)
{
    // A null situacao is written with nothing after the colon, as in "5:", which still counts as
    // one entry.
    return QString::fromLatin1(rows).split(QLatin1Char(' '));
}

} // namespace

// MERGE on the stand-in: the source and its matches read before either clause changes the
// target, the clauses' WHERE and DELETE WHERE, the row count, and Oracle's refusals.
class MergeTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the session, so that it is destroyed after it: members go in reverse order,
    // and the session was opened from this database.
    TempDatabase m_db;
    std::unique_ptr<hostdb::StandInSession> m_session;

    // The pallets as "id:situacao", by id.
    QStringList pallets()
    {
        QStringList rows;
        // The ORDER BY makes the list comparable as a whole, and || turns a null situacao into
        // nothing, so such a pallet reads "5:" and is not lost.
        for (const QStringList &row :
             oracleRows(*m_session, QStringLiteral("select id_pallet || ':' || situacao from "
                                                   "korva_pcp.pallet order by id_pallet")))
            rows.append(row.front());
        return rows;
    }

    int merged(const QString &text)
    {
        hostdb::StandInStatement statement(*m_session, text);
        statement.execute();
        return statement.rowsAffected();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The writer has to finish the file before the session opens it. The tables start without
        // rows; init() fills in the pallets.
        auto writer = hostdb::Fixture::createEmpty(m_db.path(), m_db.credentials());
        writer->finish();
        m_session = m_db.open();
    }

    void init()
    {
        // Qt Test calls init() before each data row too, not just before each test function, so a
        // row does not see what the previous MERGE did.
        oracleRows(*m_session, QStringLiteral("delete from korva_pcp.pallet"));
        oracleRows(*m_session, QStringLiteral("insert into korva_pcp.pallet (id_pallet, situacao) "
                                              "select 1, 'A' from dual union all select 2, 'B' "
                                              "from dual union all select 3, 'C' from dual"));
    }

    void mergesAsOracle_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("pallets");
        // Ends right after USING, so a row supplies the source, the ON condition and the clauses.
        // The target's alias is p throughout.
        const QString into = QStringLiteral("merge into korva_pcp.pallet p using ");
        // Matched rows are updated, the others inserted; the count is both.
        QTest::newRow("update and insert")
            << into + QStringLiteral("(select 1 id from dual union all select 9 from dual) s on "
                                     "(p.id_pallet = s.id) when matched then update set "
                                     "p.situacao = 'U' when not matched then insert (p.id_pallet, "
                                     "p.situacao) values (s.id, 'I')")
            << 2 << palletRows("1:U 2:B 3:C 9:I");
        // The source is read before the target changes, even where it reads the target.
        QTest::newRow("source reads the target")
            << into + QStringLiteral("(select id_pallet + 1 id from korva_pcp.pallet) s on "
                                     "(p.id_pallet = s.id) when matched then update set situacao "
                                     "= 'U' when not matched then insert values (s.id, 'I')")
            << 3 << palletRows("1:A 2:U 3:U 4:I");
        // Each clause's WHERE filters its own rows; the INSERT's reads the source alone.
        QTest::newRow("clause filters")
            << into + QStringLiteral("(select id_pallet id from korva_pcp.pallet union all "
                                     "select 7 from dual union all select 8 from dual) s on "
                                     "(p.id_pallet = s.id) when matched then update set situacao "
                                     "= 'U' where p.situacao <> 'B' when not matched then insert "
                                     "values (s.id, 'I') where s.id > 7")
            << 3 << palletRows("1:U 2:B 3:U 8:I");
        // DELETE WHERE reads the updated values and takes only the rows the UPDATE changed; a
        // deleted row's source row is not inserted again.
        QTest::newRow("delete where")
            << into + QStringLiteral("korva_pcp.pallet s on (p.id_pallet = s.id_pallet) when "
                                     "matched then update set situacao = 'X' where s.id_pallet < 3 "
                                     "delete where p.situacao = 'X' and p.id_pallet = 2 or "
                                     "p.situacao = 'C' when not matched then insert values (0, "
                                     "'I')")
            << 2 << palletRows("1:X 3:C");
        // Pallet 1 is matched by two source rows, yet without a WHEN MATCHED clause nothing would
        // be updated twice, so there is no ORA-30926. Only 5 is inserted, and its situacao,
        // missing from the column list, stays null.
        QTest::newRow("insert only, several matches")
            << into + QStringLiteral("(select 1 id from dual union all select 1 from dual union "
                                     "all select 5 from dual) s on (p.id_pallet = s.id) when not "
                                     "matched then insert (id_pallet) values (s.id)")
            << 1 << palletRows("1:A 2:B 3:C 5:");
        // ON (1 = 0) matches nothing, so both source rows are inserted and each takes one number:
        // 10 for N and 11 for M, from the sequence that mergesAsOracle() creates anew. In s.s the
        // first s is the source's alias, the second its column.
        QTest::newRow("sequence per inserted row")
            << into + QStringLiteral("(select 'N' s from dual union all select 'M' from dual) s "
                                     "on (1 = 0) when not matched then insert values "
                                     "(korva_merge_ids.nextval, s.s)")
            << 2 << palletRows("1:A 2:B 3:C 10:N 11:M");
        // The ON condition names the target alone, so the single row of DUAL matches pallet 2,
        // which takes DUMMY's 'X'. The count expected of the whole block is that of the MERGE in
        // it.
        QTest::newRow("in a block")
            << QStringLiteral("begin ") + into +
                   QStringLiteral("dual s on (p.id_pallet = 2) when matched then update set "
                                  "situacao = s.dummy; end;")
            << 1 << palletRows("1:A 2:X 3:C");
    }

    void mergesAsOracle()
    {
        QFETCH(QString, statement);
        QFETCH(int, rows);
        QFETCH(QStringList, pallets);
        // The message is ignored on purpose: before the first data row there is no sequence to
        // drop. Creating it again makes each row's numbers start at 10.
        oracleMessage(*m_session, QStringLiteral("drop sequence korva_merge_ids"));
        oracleRows(*m_session, QStringLiteral("create sequence korva_merge_ids start with 10"));
        QCOMPARE(merged(statement), rows);
        // The local that QFETCH declares hides the method of the same name, hence this->.
        QCOMPARE(this->pallets(), pallets);
    }

    void refusedAsOracle_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("error");
        const QString into = QStringLiteral("merge into korva_pcp.pallet p using ");
        // ORA-30926: one target row matched by two source rows it would be updated from.
        QTest::newRow("unstable rows")
            << into + QStringLiteral("(select 1 id from dual union all select 1 from dual) s on "
                                     "(p.id_pallet = s.id) when matched then update set situacao "
                                     "= 'U' when not matched then insert values (s.id, 'I')")
            << QStringLiteral("ORA-30926: unable to get a stable set of rows in the source "
                              "tables");
        // ORA-38104: the columns of the ON condition are not updated.
        QTest::newRow("on column")
            << into + QStringLiteral("dual s on (id_pallet = 1) when matched then update set "
                                     "situacao = 'U', p.id_pallet = 4")
            << QStringLiteral("ORA-38104: Columns referenced in the ON Clause cannot be updated: "
                              "\"P\".\"ID_PALLET\"");
        // The INSERT's values read the source only.
        QTest::newRow("target in values")
            << into + QStringLiteral("dual s on (1 = 0) when not matched then insert values "
                                     "(p.id_pallet + 10, 'I')")
            << QStringLiteral("ORA-00904: \"P\".\"ID_PALLET\": invalid identifier");
        // WHEN follows the source directly, and the error names the missing keyword.
        QTest::newRow("no ON") << into + QStringLiteral(
                                             "dual s when matched then update set situacao = 'U'")
                               << QStringLiteral("ORA-00969: missing ON keyword");
        // A complete ON condition with neither WHEN clause after it is refused as well, with the
        // general message.
        QTest::newRow("no clause") << into + QStringLiteral("dual s on (1 = 1)")
                                   << QStringLiteral("ORA-00905: missing keyword");
    }

    void refusedAsOracle()
    {
        QFETCH(QString, statement);
        QFETCH(QString, error);
        QCOMPARE(oracleMessage(*m_session, statement), error);
        // A refusal must be complete: in "unstable rows" pallet 1 has to be 'A' still, although
        // its first match alone would have been a valid update.
        QCOMPARE(pallets(), palletRows("1:A 2:B 3:C"));
    }

    // SQL%ROWCOUNT after a MERGE in a block is its count, rows updated and inserted.
    void blockReadsTheMergedCount()
    {
        hostdb::StandInStatement statement(
            *m_session,
            QStringLiteral("declare v varchar2(1) := 'V'; begin merge into korva_pcp.pallet p "
                           "using (select 1 id from dual union all select 6 from dual) s on "
                           "(p.id_pallet = s.id) when matched then update set situacao = v when "
                           "not matched then insert values (s.id, v); :n := sql%rowcount; end;"));
        // The block assigns :n, so the name is bound with an empty value before execute() and read
        // back through boundValue() afterwards.
        statement.bind(QStringLiteral("n"), QVariant());
        statement.execute();
        // Pallet 1 is updated and 6 inserted, which makes 2.
        QCOMPARE(statement.boundValue(QStringLiteral("n")).toInt(), 2);
        QCOMPARE(pallets(), palletRows("1:V 2:B 3:C 6:V"));
    }

    // Merges of several sessions at once neither fail on each other's changes nor lose rows.
    void concurrentMergesKeepEveryRow()
    {
        // A constexpr local can be read in the lambda below without being captured.
        constexpr int perSession = 60;
        // Session t inserts the ids 100 + 2 * i + t: session 0 the even ones from 100 to 218,
        // session 1 the odd ones from 101 to 219. They collide on pallet 1 alone, which each MERGE
        // updates.
        const std::vector<QString> failures =
            m_db.concurrently(2, [](hostdb::StandInSession &session, int t) {
                for (int i = 0; i < perSession; ++i)
                    oracleRows(session,
                               QStringLiteral("merge into korva_pcp.pallet p using (select %1 "
                                              "id from dual union all select 1 from dual) s "
                                              "on (p.id_pallet = s.id) when matched then "
                                              "update set situacao = 'U' when not matched "
                                              "then insert values (s.id, 'I')")
                                   .arg(100 + 2 * i + t));
            });
        // One entry per session is expected, each an empty string.
        QCOMPARE(failures, std::vector<QString>(2));
        // Pallet 1 exists from init() on and is only updated, so 'I' marks just the new ids: 2 *
        // 60 = 120. A lost insert would lower the count.
        QCOMPARE(oracleRows(*m_session, QStringLiteral("select count(*) from korva_pcp.pallet "
                                                       "where situacao = 'I'")),
                 QList<QStringList>{{QString::number(2 * perSession)}});
    }
};

// Supplies a main() that needs no GUI. The .moc include after it is required because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(MergeTest)
#include "tst_merge.moc"
