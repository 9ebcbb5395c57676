#include "StandInTestSupport.h"

#include "hostdb/standin/StandInStatement.h"
#include "platform/sqltext/OracleError.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <chrono>
#include <sqlite3.h>
#include <thread>

using namespace standin::test;

namespace {

// Another connection's write transaction on the file, as another session's pending change.
class WriteLock
{
public:
    explicit WriteLock(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &m_db);
        exec("BEGIN IMMEDIATE; UPDATE korva_fis__empresa SET RAZAO_SOCIAL = RAZAO_SOCIAL");
    }
    ~WriteLock()
    {
        if (m_releaser.joinable())
            m_releaser.join();
        else
            exec("COMMIT");
        sqlite3_close(m_db);
    }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    // Commits from another thread while this one waits for the lock.
    void commitSoon()
    {
        m_releaser = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            exec("COMMIT");
        });
    }

private:
    void exec(const char *sql) { QCOMPARE(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), 0); }

    sqlite3 *m_db = nullptr;
    std::thread m_releaser;
};

} // namespace

class StatementsTest : public QObject
{
    Q_OBJECT

private:
    TempDatabase m_db;
    std::unique_ptr<hostdb::StandInSession> m_session;

    int inconsistencies()
    {
        return oracleRows(*m_session, QStringLiteral("select count(*) N from "
                                                     "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"))
            .value(0)
            .value(0)
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        auto writer = m_db.createWithCompany();
        writer->insert(QStringLiteral("KORVA_PCP.LOTE_ENTRADA"),
                       {{QStringLiteral("ID_LOTE_ENTRADA"), 7},
                        {QStringLiteral("NUMERO_CAIXA"), QStringLiteral("000123")},
                        {QStringLiteral("PESO"), 12.5},
                        {QStringLiteral("QUANTIDADE"), 4},
                        {QStringLiteral("DATA_IMPRESSA"), QStringLiteral("2026-02-10 08:00:00")},
                        {QStringLiteral("DATA_PRODUCAO"), QStringLiteral("2026-02-10 00:00:00")}});
        writer->insert(QStringLiteral("KORVA_FIS.CONTABILIZACAO_PENDENTE"),
                       {{QStringLiteral("ID_CONTABILIZACAO"), 1},
                        {QStringLiteral("CODIGO_EMPRESA"), 1},
                        {QStringLiteral("DESCRICAO_ERRO"), QStringLiteral("Conta inexistente")}});
        writer->insert(
            QStringLiteral("KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"),
            {{QStringLiteral("ID_INCONSISTENCIA"), 1}, {QStringLiteral("CODIGO_EMPRESA"), 1}});
        writer->finish();
        m_session = m_db.open();
    }

    void bindsAsOracleTakesTheValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        const QString nvl = QStringLiteral("select nvl(:v, 'vazio') X from dual");
        const QString concat = QStringLiteral("select 'n=' || :v X from dual");
        const QString printed = QStringLiteral(
            "select count(*) N from KORVA_PCP.LOTE_ENTRADA where DATA_IMPRESSA = :v");
        const QString produced = QStringLiteral(
            "select count(*) N from KORVA_PCP.LOTE_ENTRADA where DATA_PRODUCAO = :v");
        QTest::newRow("empty text is null") << nvl << QVariant(QString()) << "vazio";
        QTest::newRow("null is null") << nvl << QVariant() << "vazio";
        QTest::newRow("blank is a value") << nvl << QVariant(QStringLiteral(" ")) << " ";
        QTest::newRow("whole double prints as integer") << concat << QVariant(5.0) << "n=5";
        QTest::newRow("fractional double") << concat << QVariant(2.5) << "n=2.5";
        QTest::newRow("date and time")
            << printed << QVariant(QDateTime(QDate(2026, 2, 10), QTime(8, 0))) << "1";
        QTest::newRow("other second")
            << printed << QVariant(QDateTime(QDate(2026, 2, 10), QTime(8, 0, 1))) << "0";
        QTest::newRow("date is midnight") << produced << QVariant(QDate(2026, 2, 10)) << "1";
    }

    void bindsAsOracleTakesTheValues()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(oracleRows(*m_session, text, {{QStringLiteral("v"), value}}),
                 QList<QStringList>{{expected}});
    }

    void colonsOutsideBindsAreText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("block comment") << "select 'ab' || :v X /* :d */ from dual"
                                       << "ab!";
        QTest::newRow("comment, no bind") << "select 'ab' X /* :d */ from dual"
                                          << "ab";
        QTest::newRow("line comment") << "select 'ab' || :v X -- :d\nfrom dual"
                                      << "ab!";
        QTest::newRow("literal") << "select 'a:b' || :v X from dual"
                                 << "a:b!";
        QTest::newRow("quoted alias") << "select :v \"Hora:Min\" from dual"
                                      << "!";
    }

    void colonsOutsideBindsAreText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(oracleRows(*m_session, text, {{QStringLiteral("v"), QStringLiteral("!")}}),
                 QList<QStringList>{{expected}});
    }

    void bindNamesIgnoreCase()
    {
        hostdb::StandInStatement statement(
            *m_session,
            QStringLiteral("select PESO from KORVA_PCP.LOTE_ENTRADA where NUMERO_CAIXA = "
                           ":numero_caixa or NUMERO_CAIXA = :NUMERO_CAIXA"));
        QCOMPARE(statement.parameterNames().size(), 1);
        statement.bind(QStringLiteral("Numero_Caixa"), QStringLiteral("000123"));
        statement.execute();
        QVERIFY(statement.next());
        QCOMPARE(statement.value(0), QVariant(12.5));
    }

    void aNumericNameIsANameNotAPosition()
    {
        QCOMPARE(oracleRows(*m_session, QStringLiteral("select :1 || '-' || :2 X from dual"),
                            {{QStringLiteral("2"), QStringLiteral("b")},
                             {QStringLiteral("1"), QStringLiteral("a")}}),
                 QList<QStringList>{{QStringLiteral("a-b")}});
    }

    void valuesComeBackWithTheirOracleTypes()
    {
        hostdb::StandInStatement statement(
            *m_session, QStringLiteral("select NUMERO_CAIXA, QUANTIDADE, PESO, DATA_IMPRESSA "
                                       "from KORVA_PCP.LOTE_ENTRADA"));
        statement.execute();
        QCOMPARE(statement.columnType(0), hostdb::ColumnType::Text);
        QCOMPARE(statement.columnType(1), hostdb::ColumnType::Number);
        QCOMPARE(statement.columnType(3), hostdb::ColumnType::Date);
        QVERIFY(statement.next());
        QCOMPARE(statement.value(0).typeId(), QMetaType::QString);
        QCOMPARE(statement.value(0).toString(), QStringLiteral("000123"));
        QCOMPARE(statement.value(1).typeId(), QMetaType::LongLong);
        QCOMPARE(statement.value(2).typeId(), QMetaType::Double);
        QCOMPARE(statement.value(3).toDateTime(), QDateTime(QDate(2026, 2, 10), QTime(8, 0)));
        QVERIFY(!statement.next());
    }

    void failuresAreOracleErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // a pattern of the whole message
        QTest::newRow("unknown table") << "select * from KORVA_PCP.NAO_EXISTE"
                                       << "ORA-00942: table or view does not exist";
        QTest::newRow("unknown column") << "select l.NAO_EXISTE from KORVA_PCP.LOTE_ENTRADA l"
                                        << "ORA-00904: .*NAO_EXISTE.*: invalid identifier";
        QTest::newRow("missing bind") << "select * from KORVA_FIS.EMPRESA where "
                                         "CODIGO_EMPRESA = :empresa"
                                      << "ORA-01008: not all variables bound";
        QTest::newRow("an index named as a table")
            << "create index KORVA_PCP.LOTE_ENTRADA on KORVA_PCP.LOTE_ENTRADA (upper(NUMERO_CAIXA))"
            << "ORA-00955: name is already used by an existing object";
        QTest::newRow("an index named as another")
            << "create index KORVA_PCP.ENDERECAMENTO_CAIXA__ID_CAMARA on KORVA_PCP.LOTE_ENTRADA "
               "(upper(NUMERO_CAIXA))"
            << "ORA-00955: name is already used by an existing object";
        QTest::newRow("bad syntax") << "selec * from dual"
                                    << "ORA-009\\d\\d: .+";
        QTest::newRow("unclosed text") << "select 'abc from dual"
                                       << "ORA-0\\d{4}: .+";
        QTest::newRow("duplicate key")
            << "BEGIN INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, "
               "'x'); END;"
            << "ORA-00001: unique constraint .* violated\nORA-06512: at line 1";
        QTest::newRow("application error")
            << "BEGIN KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA; END;"
            << "ORA-20001: CTB_ONLINE - .*1 inconsistência.*\nORA-06512: at line 1";
        QTest::newRow("the line of the statement in its block")
            << "BEGIN\n  KORVA.PKG_KORVA.SET_EMPRESA(1);\n  INSERT INTO KORVA_FIS.EMPRESA "
               "(CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'x');\nEND;"
            << "ORA-00001: unique constraint .* violated\nORA-06512: at line 3";
        QTest::newRow("the line of a statement after one of several steps")
            << "BEGIN\n  MERGE INTO KORVA_FIS.EMPRESA e USING (SELECT 99 c FROM dual) s ON "
               "(e.CODIGO_EMPRESA = s.c) WHEN MATCHED THEN UPDATE SET e.RAZAO_SOCIAL = 'm';\n  "
               "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'x');\n  "
               "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (98, 'y');\n"
               "END;"
            << "ORA-00001: unique constraint .* violated\nORA-06512: at line 3";
    }

    void failuresAreOracleErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString message = oracleMessage(*m_session, text);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(expected))
                     .match(message)
                     .hasMatch(),
                 qPrintable(message));
    }

    // What SQLite cannot hold is refused by the name of its limit, never as an internal error.
    void sqliteLimitsAreRefusedByName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto tables = [](int count) -> QString {
            QStringList from;
            for (int i = 1; i <= count; ++i)
                from.append(QStringLiteral("KORVA_FIS.EMPRESA e%1").arg(i));
            return QStringLiteral("select e1.CODIGO_EMPRESA from ") + from.join(u", ");
        };
        const auto refused = [](const char *what) -> QString {
            return QStringLiteral("ORA-00900: invalid SQL statement: %1 is not supported by the "
                                  "stand-in")
                .arg(QLatin1String(what));
        };
        QStringList unions;
        for (int i = 0; i < 1000; ++i)
            unions.append(QStringLiteral("select %1 n from dual").arg(i));
        QTest::newRow("65 tables in a join")
            << tables(65) << refused("a join of more than 64 tables");
        QTest::newRow("1000 tables in FROM")
            << tables(1000) << refused("a FROM clause of more than 200 tables");
        QTest::newRow("40000 columns")
            << QStringLiteral("select ") + QStringLiteral("CODIGO_EMPRESA, ").repeated(39999) +
                   QStringLiteral("CODIGO_EMPRESA from KORVA_FIS.EMPRESA")
            << refused("a query of more than 2000 columns");
        QTest::newRow("1000 queries in a UNION ALL")
            << unions.join(QStringLiteral(" union all "))
            << refused("a compound of more than 500 queries (UNION, INTERSECT, MINUS)");
    }

    void sqliteLimitsAreRefusedByName()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(oracleMessage(*m_session, text), expected);
    }

    // Long chains and deep nests Oracle runs: what SQLite holds runs, the rest is refused by
    // the name of the bound it passes.
    void deepStatementsRunOrAreRefusedByName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto chain = [](const QString &term, const QString &op, int terms) -> QString {
            return QStringList(terms, term).join(op);
        };
        // Scalar sub-queries each holding a sum: (select (select 1 + 1 from dual) + 1 from dual).
        const auto sums = [](int levels, int terms) -> QString {
            QString text = QStringLiteral("1");
            for (int level = 0; level < levels; ++level)
                text = QStringLiteral("(select ") + text +
                       QStringLiteral(" + 1").repeated(terms - 1) + QStringLiteral(" from dual)");
            return text;
        };
        const auto nested = [&](int levels, int terms) -> QString {
            return QStringLiteral("select ") + sums(levels, terms) + QStringLiteral(" n from dual");
        };
        const auto refused = [](const QString &what) -> QString {
            return QStringLiteral("ORA-00900: invalid SQL statement: %1 is not supported by the "
                                  "stand-in")
                .arg(what);
        };
        QTest::newRow("a sum of 1000 terms")
            << QStringLiteral("select ") + chain(QStringLiteral("1"), QStringLiteral(" + "), 1000) +
                   QStringLiteral(" n from dual")
            << QStringLiteral("1000");
        QTest::newRow("a product of 1000 terms")
            << QStringLiteral("select ") + chain(QStringLiteral("1"), QStringLiteral(" * "), 1000) +
                   QStringLiteral(" n from dual")
            << QStringLiteral("1");
        QTest::newRow("1000 conditions joined by AND")
            << QStringLiteral("select count(*) from KORVA_FIS.EMPRESA where ") +
                   chain(QStringLiteral("CODIGO_EMPRESA = 1"), QStringLiteral(" and "), 1000)
            << QStringLiteral("1");
        QTest::newRow("1000 conditions joined by OR")
            << QStringLiteral("select count(*) from dual where ") +
                   chain(QStringLiteral("1 = 0"), QStringLiteral(" or "), 999) +
                   QStringLiteral(" or 1 = 1")
            << QStringLiteral("1");
        QTest::newRow("1000 conditions of a block's IF")
            << QStringLiteral("declare n number := 0; begin if ") +
                   chain(QStringLiteral("n = 0"), QStringLiteral(" and "), 1000) +
                   QStringLiteral(" then n := 1; end if; :r := n; end;")
            << QStringLiteral("no error");
        QTest::newRow("1000 texts joined by ||")
            << QStringLiteral("select length(") +
                   chain(QStringLiteral("'a'"), QStringLiteral(" || "), 1000) +
                   QStringLiteral(") n from dual")
            << QStringLiteral("1000");
        QTest::newRow("4000 terms")
            << QStringLiteral("select ") + chain(QStringLiteral("1"), QStringLiteral(" + "), 4000) +
                   QStringLiteral(" n from dual")
            << QStringLiteral("4000");
        QTest::newRow("8 levels of sums of 249 terms") << nested(8, 249) << QStringLiteral("1985");
        QTest::newRow("10 levels of (select ...) + 1") << nested(10, 2) << QStringLiteral("11");
        // SQLite's parser stack holds no more.
        QTest::newRow("11 levels of (select ...) + 1")
            << nested(11, 2) << refused(QStringLiteral("a statement nested this deeply"));
        QTest::newRow("36 levels of sums of 249 terms")
            << nested(36, 249) << refused(QStringLiteral("a statement nested this deeply"));
        QTest::newRow("sums under IN and EXISTS")
            << QStringLiteral("select count(*) from dual where exists (select 1 from dual where "
                              "797 in (select ") +
                   sums(4, 200) + QStringLiteral(" from dual))")
            << QStringLiteral("1");
        QTest::newRow("sums in derived tables")
            << QStringLiteral("select x from (select ") + sums(4, 200) +
                   QStringLiteral(" x from (select ") + sums(4, 200) +
                   QStringLiteral(" y from dual))")
            << QStringLiteral("797");
        QTest::newRow("a chain of 4001 terms")
            << QStringLiteral("select ") + chain(QStringLiteral("1"), QStringLiteral(" + "), 4001) +
                   QStringLiteral(" n from dual")
            << refused(QStringLiteral("a chain of more than 4000 operands of one operator"));
    }

    void deepStatementsRunOrAreRefusedByName()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString outcome;
        try {
            QVariantMap binds;
            if (text.contains(QLatin1String(":r")))
                binds.insert(QStringLiteral("r"), QVariant());
            const QList<QStringList> rows = oracleRows(*m_session, text, binds);
            outcome = rows.isEmpty() ? QStringLiteral("no error") : rows.value(0).value(0);
        } catch (const hostdb::OracleError &error) {
            outcome = error.message();
        }
        QCOMPARE(outcome, expected);
    }

    void anotherSessionsLockIsWaitedForThenBusy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("released");
        QTest::addColumn<QString>("expected");
        const QString plain = QStringLiteral(
            "delete KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO where ID_INCONSISTENCIA = -1");
        const QString procedure =
            QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;");
        const QString busy = QStringLiteral(
            "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
        const QString readsFirst = QStringLiteral(
            "declare x number; begin select count(*) into x from KORVA_FIS.EMPRESA; update "
            "KORVA_FIS.EMPRESA set RAZAO_SOCIAL = RAZAO_SOCIAL where CODIGO_EMPRESA = 1; end;");
        const QString accounting =
            QStringLiteral("BEGIN KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA; END;");
        QTest::newRow("statement, lock released") << plain << true << QStringLiteral("no error");
        QTest::newRow("block reading first, lock released")
            << readsFirst << true << QStringLiteral("no error");
        QTest::newRow("accounting procedure, lock released")
            << accounting << true << QStringLiteral("no error");
        QTest::newRow("block reading first, lock kept")
            << readsFirst << false << busy + QStringLiteral("\nORA-06512: at line 1");
        QTest::newRow("accounting procedure, lock kept")
            << accounting << false << busy + QStringLiteral("\nORA-06512: at line 1");
        QTest::newRow("stored procedure, lock released")
            << procedure << true << QStringLiteral("no error");
        QTest::newRow("statement, lock kept") << plain << false << busy;
        QTest::newRow("stored procedure, lock kept")
            << procedure << false << busy + QStringLiteral("\nORA-06512: at line 1");
    }

    void anotherSessionsLockIsWaitedForThenBusy()
    {
        QFETCH(QString, text);
        QFETCH(bool, released);
        QFETCH(QString, expected);
        auto session = m_db.open();
        // A company without inconsistencies: the procedure changes nothing.
        oracleRows(*session, QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(99); END;"));
        WriteLock lock(m_db.path());
        if (released)
            lock.commitSoon();
        QCOMPARE(oracleMessage(*session, text), expected);
    }

    void aFailingBlockLeavesNothingBehind()
    {
        QCOMPARE(inconsistencies(), 1);
        const QString message = oracleMessage(
            *m_session, QStringLiteral("BEGIN DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO; "
                                       "KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA; END;"));
        QVERIFY2(message.startsWith(QLatin1String("ORA-20001:")), qPrintable(message));
        QCOMPARE(inconsistencies(), 1);
    }

    void twoOpenStatementsOfOneTextKeepTheirOwnRows()
    {
        const QString text = QStringLiteral(
            "select RAZAO_SOCIAL from KORVA_FIS.EMPRESA where CODIGO_EMPRESA >= :c order by 1");
        hostdb::StandInStatement first(*m_session, text);
        first.bind(QStringLiteral("c"), 0);
        first.execute();
        QVERIFY(first.next());
        QCOMPARE(first.value(0).toString(), QStringLiteral("Korva"));
        {
            hostdb::StandInStatement second(*m_session, text);
            second.bind(QStringLiteral("c"), 2);
            second.execute();
            QVERIFY(!second.next());
        }
        hostdb::StandInStatement third(*m_session, text);
        third.bind(QStringLiteral("c"), 1);
        third.execute();
        QVERIFY(third.next());
        QCOMPARE(third.value(0).toString(), QStringLiteral("Korva"));
        QCOMPARE(first.value(0).toString(), QStringLiteral("Korva"));
        QVERIFY(!first.next());
    }

    // The session closes its file though a statement of it, rows open, lives on; the statement
    // still tells its columns, and gives nothing back to the session when it goes.
    void aStatementMayOutliveItsSession()
    {
        const standin::test::TempDatabase own; // the session is the file's only connection
        own.createWithCompany()->finish();
        const QString text = QStringLiteral("select RAZAO_SOCIAL from KORVA_FIS.EMPRESA");
        const QString wal = own.path() + QStringLiteral("-wal");
        auto session = own.open();
        auto statement = std::make_unique<hostdb::StandInStatement>(*session, text);
        statement->execute();
        QVERIFY(statement->next());
        QVERIFY(QFile::exists(wal));
        session.reset();
        QVERIFY(!QFile::exists(wal));
        QCOMPARE(statement->columnCount(), 1);
        QCOMPARE(statement->columnName(0), QStringLiteral("RAZAO_SOCIAL"));
        QCOMPARE(statement->columnType(0), hostdb::ColumnType::Text);
        statement.reset();
        auto again = own.open();
        QCOMPARE(standin::test::oracleRows(*again, text),
                 QList<QStringList>{{QStringLiteral("Korva")}});
    }

    void aDeleteReportsTheRowsItRemoved()
    {
        m_session->beginTransaction();
        hostdb::StandInStatement statement(
            *m_session, QStringLiteral("delete KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
        statement.execute();
        QCOMPARE(statement.rowsAffected(), 1);
        m_session->rollback();
        QCOMPARE(inconsistencies(), 1);
    }
};

QTEST_GUILESS_MAIN(StatementsTest)
#include "tst_statements.moc"
