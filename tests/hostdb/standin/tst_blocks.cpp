#include "StandInTestSupport.h"

#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/sqltext/OracleError.h"

#include <QRegularExpression>
#include <QTest>

using namespace standin::test;

// PL/SQL anonymous blocks beyond a list of calls, each case as Oracle documents its outcome.
class BlocksTest : public QObject
{
    Q_OBJECT

private:
    TempDatabase m_db;
    std::unique_ptr<hostdb::StandInSession> m_session;

    // Runs the block with :r bound to NULL and gives what the block left in :r.
    QString result(const QString &block)
    {
        hostdb::StandInStatement statement(*m_session, block);
        statement.bind(QStringLiteral("r"), QVariant());
        statement.execute();
        return canonical(statement.boundValue(QStringLiteral("r")));
    }

    // What the block left in :r, or the error it ended with.
    QString outcome(const QString &block)
    {
        try {
            return result(block);
        } catch (const hostdb::OracleError &error) {
            return error.message();
        }
    }

    int companies()
    {
        return oracleRows(*m_session, QStringLiteral("select count(*) from KORVA_FIS.EMPRESA"))
            .value(0)
            .value(0)
            .toInt();
    }

    static void addBlockColumns()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("expected");
    }

private Q_SLOTS:
    void initTestCase()
    {
        auto writer = hostdb::Fixture::createEmpty(m_db.path(), m_db.credentials());
        for (int code : {1, 2})
            writer->insert(
                QStringLiteral("KORVA_FIS.EMPRESA"),
                {{QStringLiteral("CODIGO_EMPRESA"), code},
                 {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Empresa %1").arg(code)}});
        writer->finish();
        m_session = m_db.open();
    }

    // Declarations, assignment and the implicit conversions of PL/SQL assignment.
    void variablesHoldWhatIsAssigned_data()
    {
        addBlockColumns();
        QTest::newRow("NUMBER with an initial value")
            << "DECLARE n NUMBER := 2; BEGIN n := n * 21; :r := n; END;"
            << "42";
        QTest::newRow("unassigned is NULL")
            << "DECLARE n NUMBER; BEGIN :r := NVL(TO_CHAR(n), 'null'); END;"
            << "null";
        QTest::newRow("DEFAULT and CONSTANT")
            << "DECLARE a CONSTANT NUMBER := 5; b NUMBER DEFAULT 6; BEGIN :r := a + b; END;"
            << "11";
        QTest::newRow("VARCHAR2 concatenation")
            << "DECLARE s VARCHAR2(20) := 'ab'; BEGIN s := s || 'cd'; :r := s; END;"
            << "abcd";
        QTest::newRow("INTEGER rounds") << "DECLARE i INTEGER; BEGIN i := 2.5; :r := i; END;"
                                        << "3";
        QTest::newRow("text into NUMBER") << "DECLARE n NUMBER; BEGIN n := '12'; :r := n + 1; END;"
                                          << "13";
        QTest::newRow("number into VARCHAR2")
            << "DECLARE s VARCHAR2(10); BEGIN s := 0.5; :r := s; END;"
            << ".5";
        QTest::newRow("DATE arithmetic")
            << "DECLARE d DATE := TO_DATE('2026-02-10', 'YYYY-MM-DD'); BEGIN d := d + 1; "
               ":r := TO_CHAR(d, 'DD/MM/YYYY'); END;"
            << "11/02/2026";
        QTest::newRow("NUMBER(p, s) rounds to its scale")
            << "DECLARE n NUMBER(6, 2); BEGIN n := 1234.5678; :r := n; END;"
            << "1234.57";
        QTest::newRow("%TYPE of a column")
            << "DECLARE s KORVA_FIS.EMPRESA.RAZAO_SOCIAL%TYPE; BEGIN s := 'x'; :r := s; END;"
            << "x";
        QTest::newRow("%TYPE of a variable")
            << "DECLARE a NUMBER; b a%TYPE := '7'; BEGIN :r := b * 2; END;"
            << "14";
        QTest::newRow("nested block sees the outer variables")
            << "DECLARE a NUMBER := 1; BEGIN DECLARE b NUMBER := a + 1; BEGIN a := b * 10; END; "
               ":r := a; END;"
            << "20";
        QTest::newRow("inner declaration hides the outer one")
            << "DECLARE a NUMBER := 1; BEGIN DECLARE a NUMBER := 5; BEGIN NULL; END; :r := a; "
               "END;"
            << "1";
        QTest::newRow("a column wins over a variable of its name")
            << "DECLARE RAZAO_SOCIAL VARCHAR2(30) := 'var'; BEGIN SELECT RAZAO_SOCIAL INTO :r "
               "FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1; END;"
            << "Empresa 1";
        QTest::newRow("out bind of a stored function")
            << "BEGIN :r := KORVA.PKG_KORVA.GET_EMPRESA; END;"
            << "NULL";
        // PL/SQL's literals hold up to 32767 bytes, SQL's 4000.
        QTest::newRow("a PL/SQL literal beyond SQL's bound")
            << QStringLiteral("DECLARE s VARCHAR2(32767) := '") + QString(5000, u'x') +
                   QStringLiteral("'; BEGIN :r := LENGTH(s); END;")
            << "5000";
    }

    void variablesHoldWhatIsAssigned()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QCOMPARE(outcome(block), expected);
    }

    // IF takes the first true branch; a NULL condition is not true. FOR runs its bounds once.
    void controlFlowAsPlsqlRunsIt_data()
    {
        addBlockColumns();
        QTest::newRow("IF true") << "BEGIN IF 1 = 1 THEN :r := 'a'; END IF; END;"
                                 << "a";
        QTest::newRow("ELSIF") << "DECLARE n NUMBER := 2; BEGIN IF n = 1 THEN :r := 'a'; ELSIF n "
                                  "= 2 THEN :r := 'b'; ELSE :r := 'c'; END IF; END;"
                               << "b";
        QTest::newRow("NULL condition goes to ELSE")
            << "DECLARE n NUMBER; BEGIN IF n = 1 THEN :r := 'a'; ELSE :r := 'c'; END IF; END;"
            << "c";
        QTest::newRow("condition with CASE and subquery")
            << "BEGIN IF CASE WHEN 1 = 1 THEN 1 END = (SELECT COUNT(*) - 1 FROM "
               "KORVA_FIS.EMPRESA) THEN :r := 'yes'; END IF; END;"
            << "yes";
        QTest::newRow("FOR sums") << "DECLARE s NUMBER := 0; BEGIN FOR i IN 1..10 LOOP s := s + "
                                     "i; END LOOP; :r := s; END;"
                                  << "55";
        QTest::newRow("FOR REVERSE order")
            << "DECLARE s VARCHAR2(20); BEGIN FOR i IN REVERSE 1 .. 3 LOOP s := s || i; END "
               "LOOP; :r := s; END;"
            << "321";
        QTest::newRow("FOR with an empty range")
            << "DECLARE s NUMBER := 0; BEGIN FOR i IN 3..1 LOOP s := s + 1; END LOOP; :r := s; "
               "END;"
            << "0";
        QTest::newRow("FOR bounds from expressions")
            << "DECLARE s NUMBER := 0; n NUMBER := 2; BEGIN FOR i IN n-1..n*2 LOOP s := s + 1; "
               "END LOOP; :r := s; END;"
            << "4";
        QTest::newRow("NULL statement") << "BEGIN NULL; :r := 1; END;"
                                        << "1";
        QTest::newRow("WHILE") << "DECLARE n NUMBER := 1; BEGIN WHILE n < 100 LOOP n := n * 2; "
                                  "END LOOP; :r := n; END;"
                               << "128";
        QTest::newRow("LOOP with EXIT WHEN")
            << "DECLARE n NUMBER := 0; BEGIN LOOP n := n + 1; EXIT WHEN n >= 3; END LOOP; :r := "
               "n; END;"
            << "3";
        QTest::newRow("EXIT leaves the inner loop only")
            << "DECLARE s NUMBER := 0; BEGIN FOR i IN 1..3 LOOP FOR j IN 1..3 LOOP EXIT WHEN j > "
               "i; s := s + 1; END LOOP; END LOOP; :r := s; END;"
            << "6";
        QTest::newRow("EXIT from a block inside the loop")
            << "DECLARE n NUMBER := 0; BEGIN LOOP n := n + 1; BEGIN IF n = 2 THEN EXIT; END IF; "
               "END; END LOOP; :r := n; END;"
            << "2";
    }

    void controlFlowAsPlsqlRunsIt()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QCOMPARE(outcome(block), expected);
    }

    // SELECT INTO needs exactly one row; handlers see SQLCODE and SQLERRM.
    void exceptionsAreCaughtByTheirHandlers_data()
    {
        addBlockColumns();
        QTest::newRow("SELECT INTO one row")
            << "DECLARE s VARCHAR2(30); BEGIN SELECT RAZAO_SOCIAL INTO s FROM KORVA_FIS.EMPRESA "
               "WHERE CODIGO_EMPRESA = 2; :r := s; END;"
            << "Empresa 2";
        QTest::newRow("SELECT INTO two variables")
            << "DECLARE c NUMBER; s VARCHAR2(30); BEGIN SELECT CODIGO_EMPRESA, RAZAO_SOCIAL INTO "
               "c, s FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1; :r := c || s; END;"
            << "1Empresa 1";
        QTest::newRow("NO_DATA_FOUND")
            << "DECLARE c NUMBER; BEGIN SELECT CODIGO_EMPRESA INTO c FROM KORVA_FIS.EMPRESA "
               "WHERE CODIGO_EMPRESA = 9; EXCEPTION WHEN NO_DATA_FOUND THEN :r := SQLCODE || ' ' "
               "|| SQLERRM; END;"
            << "100 ORA-01403: no data found";
        QTest::newRow("TOO_MANY_ROWS")
            << "DECLARE c NUMBER; BEGIN SELECT CODIGO_EMPRESA INTO c FROM KORVA_FIS.EMPRESA; "
               "EXCEPTION WHEN NO_DATA_FOUND THEN :r := 'none'; WHEN TOO_MANY_ROWS THEN :r := "
               "SQLERRM; END;"
            << "ORA-01422: exact fetch returns more than requested number of rows";
        QTest::newRow("OTHERS takes an application error")
            << "BEGIN RAISE_APPLICATION_ERROR(-20005, 'Falhou'); EXCEPTION WHEN OTHERS THEN :r := "
               "SQLCODE || ':' || SQLERRM; END;"
            << "-20005:ORA-20005: Falhou";
        QTest::newRow("the first matching handler")
            << "BEGIN RAISE NO_DATA_FOUND; EXCEPTION WHEN TOO_MANY_ROWS THEN :r := 'many'; WHEN "
               "NO_DATA_FOUND OR ZERO_DIVIDE THEN :r := 'none'; WHEN OTHERS THEN :r := 'other'; "
               "END;"
            << "none";
        QTest::newRow("inner handler, outer code goes on")
            << "DECLARE n NUMBER := 0; BEGIN BEGIN n := 1 / 0; EXCEPTION WHEN ZERO_DIVIDE THEN n "
               ":= -1; END; :r := n; END;"
            << "-1";
        QTest::newRow("RAISE passes it outward")
            << "BEGIN BEGIN RAISE TOO_MANY_ROWS; EXCEPTION WHEN OTHERS THEN RAISE; END; "
               "EXCEPTION WHEN TOO_MANY_ROWS THEN :r := 'outer'; END;"
            << "outer";
        QTest::newRow("VALUE_ERROR of a short variable")
            << "DECLARE s VARCHAR2(2); BEGIN s := 'abc'; EXCEPTION WHEN VALUE_ERROR THEN :r := "
               "SQLERRM; END;"
            << "ORA-06502: PL/SQL: numeric or value error: character string buffer too small";
        QTest::newRow("SQLERRM outside a handler") << "BEGIN :r := SQLCODE; END;"
                                                   << "0";
    }

    void exceptionsAreCaughtByTheirHandlers()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QCOMPARE(outcome(block), expected);
    }

    // SQL%ROWCOUNT, SQL%FOUND and SQL%NOTFOUND tell of the last SQL statement run.
    void cursorAttributesTellOfTheLastStatement_data()
    {
        addBlockColumns();
        QTest::newRow("rows an UPDATE changed")
            << "BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL; :r := "
               "SQL%ROWCOUNT; "
               "END;"
            << "2";
        QTest::newRow("FOUND after an UPDATE")
            << "BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL WHERE "
               "CODIGO_EMPRESA = 1; IF SQL%FOUND AND NOT SQL%NOTFOUND THEN :r := 'found'; END IF; "
               "END;"
            << "found";
        QTest::newRow("NOTFOUND after a DELETE of nothing")
            << "BEGIN DELETE FROM KORVA_FIS.EMPRESA WHERE 1 = 0; IF sql%notfound THEN :r := "
               "SQL%ROWCOUNT; END IF; END;"
            << "0";
        QTest::newRow("NULL before any statement")
            << "BEGIN IF SQL%FOUND OR SQL%NOTFOUND THEN :r := 'x'; ELSE :r := NVL(TO_CHAR("
               "SQL%ROWCOUNT), 'none'); END IF; END;"
            << "none";
        QTest::newRow("SELECT INTO counts its row")
            << "DECLARE s VARCHAR2(30); BEGIN SELECT RAZAO_SOCIAL INTO s FROM KORVA_FIS.EMPRESA "
               "WHERE CODIGO_EMPRESA = 1; :r := SQL%ROWCOUNT; END;"
            << "1";
        QTest::newRow("NO_DATA_FOUND leaves none")
            << "DECLARE c NUMBER; BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL; "
               "SELECT CODIGO_EMPRESA INTO c FROM KORVA_FIS.EMPRESA WHERE 1 = 0; EXCEPTION WHEN "
               "NO_DATA_FOUND THEN :r := SQL%ROWCOUNT; END;"
            << "0";
        QTest::newRow("TOO_MANY_ROWS leaves one")
            << "DECLARE c NUMBER; BEGIN SELECT CODIGO_EMPRESA INTO c FROM KORVA_FIS.EMPRESA; "
               "EXCEPTION WHEN TOO_MANY_ROWS THEN :r := SQL%ROWCOUNT; END;"
            << "1";
        QTest::newRow("COMMIT leaves none")
            << "BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL; COMMIT; :r := "
               "SQL%ROWCOUNT; END;"
            << "0";
        QTest::newRow("an assignment is no SQL statement")
            << "DECLARE n NUMBER; BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL; "
               "n := (SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE 1 = 0); :r := SQL%ROWCOUNT; "
               "END;"
            << "2";
        QTest::newRow("ISOPEN of the implicit cursor")
            << "BEGIN IF SQL%ISOPEN THEN :r := 'open'; ELSE :r := 'closed'; END IF; END;"
            << "closed";
        QTest::newRow("not in SQL")
            << "DECLARE n NUMBER; BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = SQL%ROWCOUNT "
               "WHERE 1 = 0; END;"
            << "ORA-06550: line 1, column 1:\nPL/SQL: ORA-00904: \"SQL%ROWCOUNT\": invalid "
               "identifier";
    }

    void cursorAttributesTellOfTheLastStatement()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QCOMPARE(outcome(block), expected);
    }

    // RETURNING ... INTO takes the one row's values: new ones for INSERT and UPDATE, old ones for
    // DELETE; several rows are TOO_MANY_ROWS, and the statement is undone.
    void returningIntoTakesTheRowsValues_data()
    {
        addBlockColumns();
        const QString insert30 = QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, "
                                                "RAZAO_SOCIAL) VALUES (30, 'Nova')");
        QTest::newRow("INSERT into a variable and a bind")
            << QStringLiteral("DECLARE c NUMBER; BEGIN ") + insert30 +
                   QStringLiteral(" RETURNING CODIGO_EMPRESA * 2, RAZAO_SOCIAL INTO c, :r; :r := "
                                  "c || :r; DELETE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                                  "30; END;")
            << "60Nova";
        QTest::newRow("UPDATE gives the new value")
            << "DECLARE s VARCHAR2(40); BEGIN UPDATE KORVA_FIS.EMPRESA e SET RAZAO_SOCIAL = "
               "RAZAO_SOCIAL || '!' WHERE e.CODIGO_EMPRESA = 1 RETURNING e.RAZAO_SOCIAL INTO s; "
               "UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Empresa 1' WHERE CODIGO_EMPRESA = 1; "
               ":r := s || SQL%ROWCOUNT; END;"
            << "Empresa 1!1";
        QTest::newRow("DELETE gives the old value")
            << QStringLiteral("DECLARE s VARCHAR2(40); BEGIN ") + insert30 +
                   QStringLiteral("; DELETE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 30 "
                                  "RETURN RAZAO_SOCIAL INTO s; :r := s; END;")
            << "Nova";
        QTest::newRow("no row leaves NULL")
            << "DECLARE s VARCHAR2(40) := 'x'; BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = "
               "'y' WHERE 1 = 0 RETURNING RAZAO_SOCIAL INTO s; :r := NVL(s, 'null'); END;"
            << "null";
        QTest::newRow("several rows are TOO_MANY_ROWS and undone")
            << "DECLARE s VARCHAR2(40); BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'y' "
               "RETURNING RAZAO_SOCIAL INTO s; EXCEPTION WHEN TOO_MANY_ROWS THEN SELECT COUNT(*) "
               "INTO :r FROM KORVA_FIS.EMPRESA WHERE RAZAO_SOCIAL = 'y'; END;"
            << "0";
        QTest::newRow("into a bind in a block of DML")
            << "BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL WHERE "
               "CODIGO_EMPRESA = 2 RETURNING RAZAO_SOCIAL INTO :r; END;"
            << "Empresa 2";
        QTest::newRow("into a bind outside a block")
            << "UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL WHERE CODIGO_EMPRESA = 2 "
               "RETURNING RAZAO_SOCIAL INTO :r"
            << "Empresa 2";
        QTest::newRow("several rows outside a block")
            << "UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL RETURNING RAZAO_SOCIAL "
               "INTO :r"
            << "ORA-01422: exact fetch returns more than requested number of rows";
        QTest::newRow("fewer targets than values")
            << "DECLARE s VARCHAR2(40); BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = "
               "RAZAO_SOCIAL WHERE 1 = 0 RETURNING RAZAO_SOCIAL, CODIGO_EMPRESA INTO s; END;"
            << "ORA-06550: line 1, column 1:\nPL/SQL: ORA-00947: not enough values";
        QTest::newRow("BULK COLLECT")
            << "DECLARE s VARCHAR2(40); BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = "
               "RAZAO_SOCIAL RETURNING RAZAO_SOCIAL BULK COLLECT INTO s; END;"
            << "ORA-00900: invalid SQL statement: RETURNING ... BULK COLLECT is not supported by "
               "the stand-in";
    }

    void returningIntoTakesTheRowsValues()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QCOMPARE(outcome(block), expected);
        QCOMPARE(companies(), 2);
    }

    // Arguments of the stored procedures go by position or by their parameters' names.
    void callsNameTheirArguments_data()
    {
        addBlockColumns();
        QTest::newRow("named") << "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(p_empresa => 2); :r := "
                                  "KORVA.PKG_KORVA.GET_EMPRESA; END;"
                               << "2";
        QTest::newRow("named with an expression and a variable")
            << "DECLARE c NUMBER := 0; BEGIN KORVA.PKG_KORVA.SET_EMPRESA(P_EMPRESA => NVL(c, 9) + "
               "1); :r := KORVA.PKG_KORVA.GET_EMPRESA; END;"
            << "1";
        QTest::newRow("positional with a variable")
            << "DECLARE c NUMBER := 2; BEGIN KORVA.PKG_KORVA.SET_EMPRESA(c); :r := "
               "KORVA.PKG_KORVA.GET_EMPRESA; END;"
            << "2";
        QTest::newRow("unknown parameter")
            << "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(p_nope => 2); END;"
            << "ORA-06550: line 1, column 1:\nPLS-00306: wrong number or types of arguments in "
               "call to 'SET_EMPRESA'";
        QTest::newRow("a parameter twice")
            << "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(p_empresa => 2, p_empresa => 3); END;"
            << "ORA-06550: line 1, column 1:\nPLS-00306: wrong number or types of arguments in "
               "call to 'SET_EMPRESA'";
        QTest::newRow("positional after named")
            << "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(p_empresa => 2, 3); END;"
            << "ORA-06550: line 1, column 1:\nPLS-00312: a positional parameter association may "
               "not follow a named association";
        QTest::newRow("a function's, in an expression")
            << "BEGIN IF SYS_CONTEXT(parameter => 'SESSION_USER', namespace => 'USERENV') = "
               "SYS_CONTEXT('USERENV', 'SESSION_USER') THEN :r := 'same'; END IF; END;"
            << "same";
        QTest::newRow("a function's, named after positional")
            << "BEGIN :r := CASE WHEN SYS_CONTEXT('USERENV', PARAMETER => 'SESSION_USER') = USER "
               "THEN 'same' END; END;"
            << "same";
        QTest::newRow("a function's, in a query of the block")
            << "BEGIN SELECT CASE WHEN SYS_CONTEXT(namespace => 'USERENV', parameter => "
               "'SESSION_USER') = USER THEN 'same' END INTO :r FROM DUAL; END;"
            << "same";
        QTest::newRow("a function's unknown parameter")
            << "BEGIN :r := SYS_CONTEXT(space => 'USERENV', parameter => 'SESSION_USER'); END;"
            << "ORA-06550: line 1, column 1:\nPL/SQL: ORA-06553: PLS-306: wrong number or types "
               "of arguments in call to 'SYS_CONTEXT'";
        QTest::newRow("a function's positional after named")
            << "BEGIN :r := SYS_CONTEXT(namespace => 'USERENV', 'SESSION_USER'); END;"
            << "ORA-06550: line 1, column 1:\nPL/SQL: ORA-06553: PLS-312: a positional parameter "
               "association may not follow a named association";
        QTest::newRow("a built-in function's")
            << "BEGIN :r := NVL(expr1 => NULL, expr2 => 'x'); END;"
            << "ORA-00900: invalid SQL statement: naming the arguments of NVL is not supported by "
               "the stand-in";
        QTest::newRow("unknown procedure")
            << "BEGIN KORVA.PKG_KORVA.NOPE(p => 2); END;"
            << "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'KORVA.PKG_KORVA.NOPE' must "
               "be declared";
    }

    void callsNameTheirArguments()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QCOMPARE(outcome(block), expected);
    }

    // What no handler takes ends the block with Oracle's error; what the stand-in cannot carry
    // is refused by name before anything runs.
    void unhandledAndUnsupportedFail_data()
    {
        addBlockColumns();
        QTest::newRow("no data found")
            << "DECLARE c NUMBER; BEGIN SELECT CODIGO_EMPRESA INTO c FROM KORVA_FIS.EMPRESA "
               "WHERE 1 = 0; END;"
            << "ORA-01403: no data found\nORA-06512: at line 1";
        QTest::newRow("too many rows")
            << "DECLARE c NUMBER; BEGIN SELECT CODIGO_EMPRESA INTO c FROM KORVA_FIS.EMPRESA; END;"
            << "ORA-01422: exact fetch returns more than requested number of rows\nORA-06512: at "
               "line 1";
        QTest::newRow("a PL/SQL literal beyond 32767 bytes")
            << QStringLiteral("BEGIN\n  :r := '") + QString(32768, u'x') +
                   QStringLiteral("';\nEND;")
            << "ORA-06550: line 2, column 9:\nPLS-00172: string literal too long";
        QTest::newRow("an SQL literal of a block beyond 4000 bytes")
            << QStringLiteral("DECLARE n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM "
                              "KORVA_FIS.EMPRESA WHERE RAZAO_SOCIAL = '") +
                   QString(4001, u'x') + QStringLiteral("'; END;")
            << "ORA-06550: line 1, column 1:\nPL/SQL: ORA-01704: string literal too long";
        QTest::newRow("buffer too small") << "DECLARE s VARCHAR2(3); BEGIN s := 'abcd'; END;"
                                          << "ORA-06502: PL/SQL: numeric or value error: character "
                                             "string buffer too small\nORA-06512: at line 1";
        QTest::newRow("buffer too small in SELECT INTO")
            << "DECLARE s VARCHAR2(3); BEGIN SELECT RAZAO_SOCIAL INTO s FROM KORVA_FIS.EMPRESA "
               "WHERE CODIGO_EMPRESA = 1; END;"
            << "ORA-06502: PL/SQL: numeric or value error: character string buffer too "
               "small\nORA-06512: at line 1";
        QTest::newRow("text that is no number")
            << "DECLARE n NUMBER; BEGIN n := 'abc'; END;"
            << "ORA-06502: PL/SQL: numeric or value error: character to number conversion "
               "error\nORA-06512: at line 1";
        QTest::newRow("precision of NUMBER(n)")
            << "DECLARE n NUMBER(2); BEGIN n := 123; END;"
            << "ORA-06502: PL/SQL: numeric or value error: number precision too large\nORA-06512: "
               "at line 1";
        QTest::newRow("precision of NUMBER(p, s)")
            << "DECLARE n NUMBER(4, 2); BEGIN n := 123.4; END;"
            << "ORA-06502: PL/SQL: numeric or value error: number precision too large\nORA-06512: "
               "at line 1";
        QTest::newRow("application error") << "BEGIN RAISE_APPLICATION_ERROR(-20001, 'Sem conta'); "
                                              "END;"
                                           << "ORA-20001: Sem conta\nORA-06512: at line 1";
        QTest::newRow("handler's own error goes out")
            << "BEGIN RAISE NO_DATA_FOUND; EXCEPTION WHEN NO_DATA_FOUND THEN "
               "RAISE_APPLICATION_ERROR(-20002, 'x'); END;"
            << "ORA-20002: x\nORA-06512: at line 1";
        QTest::newRow("the line of the statement that raised")
            << "DECLARE\n  c NUMBER;\nBEGIN\n  c := 1;\n  IF c = 1 THEN\n    SELECT CODIGO_EMPRESA "
               "INTO c FROM KORVA_FIS.EMPRESA;\n  END IF;\nEND;"
            << "ORA-01422: exact fetch returns more than requested number of rows\nORA-06512: at "
               "line 6";
        QTest::newRow("a handler's RAISE gives its own line")
            << "BEGIN\n  RAISE NO_DATA_FOUND;\nEXCEPTION\n  WHEN OTHERS THEN\n    RAISE;\nEND;"
            << "ORA-01403: no data found\nORA-06512: at line 5";
        QTest::newRow("an error in a declaration")
            << "DECLARE\n  s VARCHAR2(1) := 'ab';\nBEGIN\n  NULL;\nEND;"
            << "ORA-06502: PL/SQL: numeric or value error: character string buffer too "
               "small\nORA-06512: at line 2";
        QTest::newRow("undeclared variable")
            << "BEGIN x := 1; END;"
            << "ORA-06550: line 1, column 1:\nPLS-00201: identifier 'X' "
               "must be declared";
        QTest::newRow("undeclared exception")
            << "BEGIN NULL; EXCEPTION WHEN NOPE THEN NULL; END;"
            << "ORA-06550: line 1, column 1:\nPLS-00201: identifier 'NOPE' must be declared";
        QTest::newRow("assigning a constant")
            << "DECLARE c CONSTANT NUMBER := 1; BEGIN c := 2; END;"
            << "ORA-06550: line 1, column 1:\nPLS-00363: expression 'C' cannot be used as an "
               "assignment target";
        QTest::newRow("assigning the loop index")
            << "BEGIN FOR i IN 1..2 LOOP i := 5; END LOOP; END;"
            << "ORA-06550: line 1, column 1:\nPLS-00363: expression 'I' cannot be used as an "
               "assignment target";
        QTest::newRow("SELECT without INTO")
            << "BEGIN SELECT 1 FROM DUAL; END;"
            << "ORA-06550: line 1, column 7:\nPLS-00428: an INTO clause is expected in this "
               "SELECT statement";
        QTest::newRow("bad column inside")
            << "DECLARE n NUMBER; BEGIN SELECT NOPE INTO n FROM KORVA_FIS.EMPRESA; END;"
            << "ORA-06550: line 1, column 1:\nPL/SQL: ORA-00904: \"NOPE\": invalid identifier";
        QTest::newRow("VARCHAR2 without a length")
            << "DECLARE s VARCHAR2; BEGIN NULL; END;"
            << "ORA-06550: line 1, column 1:\nPLS-00215: String length constraints must be in "
               "range (1 .. 32767)";
        QTest::newRow("missing END IF")
            << "BEGIN IF 1 = 1 THEN NULL; END; END;"
            << "ORA-06550: line 1, column 30:\nPLS-00103: Encountered the symbol \";\" when "
               "expecting IF";
        QTest::newRow("EXIT outside a loop")
            << "BEGIN EXIT; END;"
            << "ORA-06550: line 1, column 1:\nPLS-00376: illegal EXIT statement; it must appear "
               "inside a loop";
        QTest::newRow("a loop that never ends")
            << "BEGIN LOOP NULL; END LOOP; END;"
            << "ORA-00900: invalid SQL statement: a PL/SQL block running more than 10000000 "
               "statements is not supported by the stand-in";
        QTest::newRow("CASE statement")
            << "BEGIN CASE WHEN 1 = 1 THEN NULL; END CASE; END;"
            << "ORA-00900: invalid SQL statement: CASE statement in a PL/SQL block is not "
               "supported by the stand-in";
        QTest::newRow("cursor") << "DECLARE CURSOR c IS SELECT 1 FROM DUAL; BEGIN NULL; END;"
                                << "ORA-00900: invalid SQL statement: CURSOR declaration in a "
                                   "PL/SQL block is not supported by the stand-in";
        QTest::newRow("BOOLEAN") << "DECLARE b BOOLEAN; BEGIN NULL; END;"
                                 << "ORA-00900: invalid SQL statement: BOOLEAN variables are not "
                                    "supported by the stand-in";
        QTest::newRow("%ROWTYPE")
            << "DECLARE e KORVA_FIS.EMPRESA%ROWTYPE; BEGIN NULL; END;"
            << "ORA-00900: invalid SQL statement: %ROWTYPE in a PL/SQL block is not supported "
               "by the stand-in";
        QTest::newRow("SQLERRM in SQL")
            << "BEGIN UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = SQLERRM WHERE 1 = 0; END;"
            << "ORA-00904: \"SQLERRM\": invalid identifier";
        QTest::newRow("deep nesting")
            << QStringLiteral("BEGIN ") + QStringLiteral("IF 1 = 1 THEN ").repeated(40) +
                   QStringLiteral("NULL; ") + QStringLiteral("END IF; ").repeated(40) +
                   QStringLiteral("END;")
            << "ORA-00900: invalid SQL statement: nesting deeper than "
               "32 levels in a PL/SQL block is not supported by the "
               "stand-in";
    }

    void unhandledAndUnsupportedFail()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QCOMPARE(outcome(block), expected);
    }

    // The block is one statement to its caller; inside it, each statement is undone alone.
    void changesSurviveAsOracleKeepsThem_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("companies");
        QTest::newRow("DML with variables")
            << "DECLARE c NUMBER := 3; BEGIN FOR i IN c..c+1 LOOP INSERT INTO KORVA_FIS.EMPRESA "
               "(CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (i, 'E' || i); END LOOP; DELETE FROM "
               "KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA >= c; END;"
            << 2;
        QTest::newRow("an unhandled error undoes the block")
            << "BEGIN INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (5, "
               "'x'); RAISE NO_DATA_FOUND; END;"
            << 2;
        QTest::newRow("a handled error keeps what ran before")
            << "BEGIN INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (6, "
               "'x'); RAISE NO_DATA_FOUND; EXCEPTION WHEN NO_DATA_FOUND THEN NULL; END;"
            << 3;
        QTest::newRow("the failed statement alone is undone")
            << "BEGIN DELETE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 6; "
               "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) SELECT 7, 'y' FROM "
               "DUAL UNION ALL SELECT 1, 'dup' FROM DUAL; EXCEPTION WHEN DUP_VAL_ON_INDEX THEN "
               "NULL; END;"
            << 2;
    }

    void changesSurviveAsOracleKeepsThem()
    {
        QFETCH(QString, block);
        QFETCH(int, companies);
        outcome(block);
        QCOMPARE(this->companies(), companies);
    }

    void aMissingBindIsRefused()
    {
        hostdb::StandInStatement statement(*m_session,
                                           QStringLiteral("DECLARE n NUMBER; BEGIN n := :a; END;"));
        QCOMPARE(statement.parameterNames(), QStringList{QStringLiteral("a")});
        QVERIFY_THROWS_EXCEPTION(hostdb::OracleError, statement.execute());
    }
};

QTEST_GUILESS_MAIN(BlocksTest)
#include "tst_blocks.moc"
