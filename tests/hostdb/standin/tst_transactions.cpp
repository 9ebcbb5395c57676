#include "StandInTestSupport.h"

#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/sqltext/OracleError.h"

#include <QTest>

using namespace standin::test;
using namespace Qt::StringLiterals;

// COMMIT, ROLLBACK and savepoints as Oracle gives them to a client that commits each statement
// (the data layer's mode) and to one that opened a transaction of its own; what the database
// holds is read from a second session.
class TransactionsTest : public QObject
{
    Q_OBJECT

private:
    TempDatabase m_db;

    static QString insert(int code)
    {
        return QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                              "VALUES (%1, 'E%1')")
            .arg(code);
    }

    // A step of a sequence: an Oracle statement, or "caller begin|commit|rollback" for the
    // transaction the caller opens on the session.
    static QString run(hostdb::StandInSession &session, const QString &step)
    {
        try {
            if (step == QLatin1String("caller begin"))
                session.beginTransaction();
            else if (step == QLatin1String("caller commit"))
                session.commit();
            else if (step == QLatin1String("caller rollback"))
                session.rollback();
            else
                hostdb::StandInStatement(session, step).execute();
        } catch (const hostdb::OracleError &error) {
            return error.message();
        }
        return QStringLiteral("ok");
    }

    // The companies the tests added, as another session sees them.
    QString added() const
    {
        auto other = m_db.open();
        QStringList codes;
        for (const QStringList &row :
             oracleRows(*other, QStringLiteral("select CODIGO_EMPRESA from KORVA_FIS.EMPRESA "
                                               "where CODIGO_EMPRESA > 2 order by 1")))
            codes.append(row.value(0));
        return codes.join(u' ');
    }

    // An error no handler of a one-line block took, as the block passes it on.
    static QString fromBlock(const QString &message)
    {
        return message + QStringLiteral("\nORA-06512: at line 1");
    }

    static QString never(const QString &name)
    {
        return QStringLiteral("ORA-01086: savepoint '%1' never established in this session or "
                              "is invalid")
            .arg(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        auto writer = hostdb::Fixture::createEmpty(m_db.path(), m_db.credentials());
        for (int code : {1, 2})
            writer->insert(QStringLiteral("KORVA_FIS.EMPRESA"),
                           {{QStringLiteral("CODIGO_EMPRESA"), code},
                            {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("E%1").arg(code)}});
        writer->finish();
    }

    void init()
    {
        auto session = m_db.open();
        run(*session, QStringLiteral("DELETE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA > 2"));
    }

    void statementsEndAsOracleEndsThem_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QString>("held");
        const QString ok = QStringLiteral("ok");
        const QString dup = QStringLiteral("ORA-00001: unique constraint "
                                           "(KORVA_FIS.EMPRESA.CODIGO_EMPRESA) violated");

        // Each statement is committed as it ends: nothing is left to roll back.
        QTest::newRow("ROLLBACK after a statement undoes nothing")
            << QStringList{insert(10), u"ROLLBACK"_s, u"ROLLBACK WORK"_s, u"COMMIT"_s,
                           u"COMMIT WORK"_s}
            << QStringList{ok, ok, ok, ok, ok} << u"10"_s;
        QTest::newRow("a savepoint ends with its statement")
            << QStringList{insert(10), u"SAVEPOINT a"_s, insert(11), u"ROLLBACK TO a"_s,
                           u"ROLLBACK WORK TO SAVEPOINT a"_s}
            << QStringList{ok, ok, ok, never(u"A"_s), never(u"A"_s)} << u"10 11"_s;
        QTest::newRow("a block's savepoint ends with the block")
            << QStringList{u"BEGIN "_s + insert(10) + u"; SAVEPOINT a; END;"_s, u"ROLLBACK TO a"_s}
            << QStringList{ok, never(u"A"_s)} << u"10"_s;

        // Inside a block.
        QTest::newRow("ROLLBACK TO a savepoint of the block")
            << QStringList{u"BEGIN "_s + insert(10) + u"; SAVEPOINT a; "_s + insert(11) +
                           u"; ROLLBACK TO a; "_s + insert(12) + u"; END;"_s}
            << QStringList{ok} << u"10 12"_s;
        QTest::newRow("a handler rolls back to the savepoint")
            << QStringList{u"BEGIN "_s + insert(10) + u"; SAVEPOINT a; "_s + insert(11) + u"; "_s +
                           insert(1) +
                           u"; EXCEPTION WHEN OTHERS THEN ROLLBACK TO SAVEPOINT a; END;"_s}
            << QStringList{ok} << u"10"_s;
        QTest::newRow("ROLLBACK undoes the block's work so far")
            << QStringList{u"BEGIN "_s + insert(10) + u"; ROLLBACK; "_s + insert(11) + u"; END;"_s}
            << QStringList{ok} << u"11"_s;
        QTest::newRow("an unhandled error keeps what was committed")
            << QStringList{u"BEGIN "_s + insert(10) + u"; COMMIT; "_s + insert(11) +
                           u"; RAISE NO_DATA_FOUND; END;"_s}
            << QStringList{fromBlock(u"ORA-01403: no data found"_s)} << u"10"_s;
        QTest::newRow("an unhandled error undoes the block")
            << QStringList{u"BEGIN "_s + insert(10) + u"; SAVEPOINT a; "_s + insert(11) +
                           u"; ROLLBACK TO a; "_s + insert(12) +
                           u"; RAISE_APPLICATION_ERROR(-20001, 'x'); END;"_s}
            << QStringList{fromBlock(u"ORA-20001: x"_s)} << u""_s;
        QTest::newRow("an unknown savepoint in a block")
            << QStringList{u"BEGIN "_s + insert(10) + u"; ROLLBACK TO nope; END;"_s}
            << QStringList{fromBlock(never(u"NOPE"_s))} << u""_s;
        QTest::newRow("a savepoint set again moves")
            << QStringList{u"BEGIN SAVEPOINT a; "_s + insert(10) + u"; SAVEPOINT b; "_s +
                           insert(11) + u"; SAVEPOINT a; "_s + insert(12) +
                           u"; ROLLBACK TO a; ROLLBACK TO b; "_s + insert(13) + u"; END;"_s}
            << QStringList{ok} << u"10 13"_s;
        QTest::newRow("rolling back erases the later savepoints")
            << QStringList{u"BEGIN SAVEPOINT a; "_s + insert(10) + u"; SAVEPOINT b; "_s +
                           insert(11) + u"; SAVEPOINT a; ROLLBACK TO b; ROLLBACK TO a; END;"_s}
            << QStringList{fromBlock(never(u"A"_s))} << u""_s;

        // In a transaction the caller opened.
        QTest::newRow("the caller's rollback")
            << QStringList{u"caller begin"_s, insert(10), u"caller rollback"_s}
            << QStringList{ok, ok, ok} << u""_s;
        QTest::newRow("work not committed is not seen")
            << QStringList{u"caller begin"_s, insert(10)} << QStringList{ok, ok} << u""_s;
        QTest::newRow("COMMIT commits, the transaction goes on")
            << QStringList{u"caller begin"_s, insert(10), u"COMMIT"_s, insert(11)}
            << QStringList{ok, ok, ok, ok} << u"10"_s;
        QTest::newRow("ROLLBACK undoes the caller's work")
            << QStringList{u"caller begin"_s, insert(10), u"ROLLBACK"_s, insert(11),
                           u"caller commit"_s}
            << QStringList{ok, ok, ok, ok, ok} << u"11"_s;
        QTest::newRow("savepoints across statements")
            << QStringList{u"caller begin"_s,  insert(10), u"SAVEPOINT a"_s,   insert(11),
                           u"ROLLBACK TO a"_s, insert(12), u"ROLLBACK TO a"_s, u"caller commit"_s}
            << QStringList{ok, ok, ok, ok, ok, ok, ok, ok} << u"10"_s;
        QTest::newRow("a block's savepoint stays in the transaction")
            << QStringList{u"caller begin"_s,
                           u"BEGIN "_s + insert(10) + u"; SAVEPOINT a; "_s + insert(11) +
                               u"; END;"_s,
                           u"ROLLBACK TO a"_s, insert(12), u"caller commit"_s}
            << QStringList{ok, ok, ok, ok, ok} << u"10 12"_s;
        QTest::newRow("a failed statement alone is undone")
            << QStringList{u"caller begin"_s, insert(10), insert(1), u"caller commit"_s}
            << QStringList{ok, ok, dup, ok} << u"10"_s;
        QTest::newRow("a block rolls back past its start, then fails")
            << QStringList{u"caller begin"_s,
                           insert(10),
                           u"SAVEPOINT a"_s,
                           insert(11),
                           u"BEGIN "_s + insert(12) + u"; ROLLBACK TO a; "_s + insert(13) +
                               u"; RAISE NO_DATA_FOUND; END;"_s,
                           u"caller commit"_s}
            << QStringList{ok, ok, ok, ok, fromBlock(u"ORA-01403: no data found"_s), ok} << u"10"_s;
        QTest::newRow("COMMIT ends the savepoints")
            << QStringList{u"caller begin"_s, u"SAVEPOINT a"_s, u"COMMIT"_s, u"ROLLBACK TO a"_s,
                           u"caller rollback"_s}
            << QStringList{ok, ok, ok, never(u"A"_s), ok} << u""_s;
    }

    void statementsEndAsOracleEndsThem()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, held);
        auto session = m_db.open();
        QStringList got;
        for (const QString &step : steps)
            got.append(run(*session, step));
        QCOMPARE(got, outcomes);
        QCOMPARE(added(), held);
    }

    void concurrentBlocksThatReadBeforeTheyWriteAllSucceed_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("perSession");
        QTest::newRow("a block that counts, then writes for a while")
            << u"declare x number; begin select count(*) into x from korva_pcp.pallet; "
               "insert into korva_pcp.pallet (id_pallet, situacao) values (%1, 'B'); "
               "for i in 1..1000 loop update korva_fis.empresa set razao_social = razao_social "
               "where codigo_empresa = 2; end loop; end;"_s
            << 15;
        QTest::newRow("the accounting procedure")
            << u"BEGIN KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA; INSERT INTO KORVA_PCP.PALLET "
               "(ID_PALLET, SITUACAO) VALUES (%1, 'B'); END;"_s
            << 150;
    }

    // Sessions writing at once wait for each other's lock: a block that read before another
    // session's commit never fails for having read first.
    void concurrentBlocksThatReadBeforeTheyWriteAllSucceed()
    {
        QFETCH(QString, block);
        QFETCH(int, perSession);
        constexpr int sessions = 3;
        run(*m_db.open(), u"DELETE FROM KORVA_PCP.PALLET"_s);
        std::vector<QStringList> failed(sessions);
        const std::vector<QString> stopped =
            m_db.concurrently(sessions, [&](hostdb::StandInSession &session, int t) {
                for (int i = 0; i < perSession; ++i) {
                    const QString outcome = run(session, block.arg(t * perSession + i));
                    if (outcome != QLatin1String("ok"))
                        failed[std::size_t(t)].append(outcome);
                }
            });
        QCOMPARE(stopped, std::vector<QString>(sessions));
        for (const QStringList &failures : failed)
            QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 blocks failed: %3")
                                                        .arg(failures.size())
                                                        .arg(perSession)
                                                        .arg(failures.value(0))));
        const QList<QStringList> pallets =
            oracleRows(*m_db.open(), u"select count(distinct id_pallet) from korva_pcp.pallet"_s);
        QCOMPARE(pallets, QList<QStringList>{{QString::number(sessions * perSession)}});
    }

    // What Oracle's parser refuses in these statements.
    void malformedStatementsAreRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SAVEPOINT without a name") << "SAVEPOINT"
                                                  << "ORA-00931: missing identifier";
        QTest::newRow("ROLLBACK TO without a name") << "ROLLBACK TO"
                                                    << "ORA-02181: invalid option to ROLLBACK WORK";
        QTest::newRow("COMMIT with more") << "COMMIT everything"
                                          << "ORA-00933: SQL command not properly ended";
    }

    void malformedStatementsAreRefused()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        auto session = m_db.open();
        QCOMPARE(run(*session, statement), expected);
    }
};

QTEST_GUILESS_MAIN(TransactionsTest)
#include "tst_transactions.moc"
