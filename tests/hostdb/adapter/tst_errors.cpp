#include "MemoryDatabase.h"
#include "TestCatalog.h"

#include "hostdb/adapter/OracleAdapter.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A row of an (oracle, message) table.
void row(const char *name, const char *sql, const char *message)
{
    QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(message);
}

} // namespace

// What the adapter refuses, with the error Oracle itself would report.
class ErrorsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedWithOracleErrors_data();
    void refusedWithOracleErrors();
    void errorCodesTheErrorWindowReads_data();
    void errorCodesTheErrorWindowReads();
    void whatTheStandInLacksIsRefusedByName_data();
    void whatTheStandInLacksIsRefusedByName();
    void blockSyntaxErrorsNameTheSymbol_data();
    void blockSyntaxErrorsNameTheSymbol();
    void failuresWhileRunning_data();
    void failuresWhileRunning();
    void rolePasswordNeverInMessages_data();
    void rolePasswordNeverInMessages();
    void literalsAreBoundedAsOraclesAre_data();
    void literalsAreBoundedAsOraclesAre();
    void deepNestingIsRefusedNotCrashed_data();
    void deepNestingIsRefusedNotCrashed();
    void deepestAcceptedStatementsTranslate_data();
    void deepestAcceptedStatementsTranslate();

private:
    void expectRefused(const QString &oracle, const QString &message);
    void expectFailure(const QString &oracle, const QString &message);

    TestCatalog m_catalog;
};

void ErrorsTest::refusedWithOracleErrors_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("message");

    row("unknown table", "select * from tst.nada", "ORA-00942: table or view does not exist");
    row("unknown schema", "select * from nada.uf", "ORA-00942: table or view does not exist");
    row("quoted table name in lower case", "select * from tst.\"uf\"",
        "ORA-00942: table or view does not exist");
    row("unknown qualified column", "select p.foo from tst.pessoa p",
        "ORA-00904: \"P\".\"FOO\": invalid identifier");
    row("unknown column", "select foo from tst.pessoa", "ORA-00904: \"FOO\": invalid identifier");
    row("unknown alias", "select x.id from tst.pessoa p",
        "ORA-00904: \"X\".\"ID\": invalid identifier");
    row("quoted name never becomes a literal",
        "select * from (select nome from tst.pessoa) "
        "where Upper(\"NOPE\") like 'A%'",
        "ORA-00904: \"NOPE\": invalid identifier");
    row("quoted name in the wrong case", "select \"nome\" from tst.pessoa",
        "ORA-00904: \"nome\": invalid identifier");
    row("JOIN USING column with a qualifier",
        "select p.id from tst.pessoa p join tst.cidade c using (id)",
        "ORA-25154: column part of USING clause cannot have qualifier");
    row("JOIN USING column neither side has",
        "select * from tst.pessoa p join tst.cidade c using (foo)",
        "ORA-00904: \"FOO\": invalid identifier");
    row("LISTAGG without WITHIN GROUP", "select listagg(nome, ',') from tst.pessoa",
        "ORA-02000: missing WITHIN keyword");
    row("LISTAGG beside a column outside GROUP BY",
        "select nome, listagg(nome) within group (order by nome) from tst.pessoa",
        "ORA-00937: not a single-group group function");
    row("unknown function", "select nada(1) from dual", "ORA-00904: \"NADA\": invalid identifier");
    row("procedure used in SQL", "select tst.grava(1) from dual",
        "ORA-00904: \"TST\".\"GRAVA\": invalid identifier");
    row("wrong number of arguments", "select tst.pkg.dobro(1, 2) from dual",
        "ORA-06553: PLS-306: wrong number or types of arguments in call to 'DOBRO'");
    row("wrong number of arguments to a built-in", "select nvl(1) from dual",
        "ORA-00909: invalid number of arguments");
    row("ambiguous column", "select id from tst.pessoa, tst.cidade",
        "ORA-00918: column ambiguously defined");
    row("star over a derived table with a repeated name",
        "select * from (select id, sigla id from tst.uf)", "ORA-00918: column ambiguously defined");
    row("missing expression", "select from dual", "ORA-00936: missing expression");
    row("missing FROM", "select 1 dual", "ORA-00923: FROM keyword not found where expected");
    row("condition missing", "select 1 from dual where", "ORA-00936: missing expression");
    row("text after the end", "select 1 from dual)", "ORA-00933: SQL command not properly ended");
    row("missing right parenthesis", "select (1 from dual", "ORA-00907: missing right parenthesis");
    row("not a statement", "selec 1 from dual", "ORA-00900: invalid SQL statement");
    row("empty text", "", "ORA-00900: invalid SQL statement");
    row("unterminated string", "select 'abc from dual",
        "ORA-01756: quoted string not properly terminated");
    row("unterminated quoted name", "select \"abc from dual",
        "ORA-01740: missing double quote in identifier");
    row("empty quoted name", "select 1 \"\" from dual",
        "ORA-01741: illegal zero-length identifier");
    row("unterminated comment", "select 1 /* from dual",
        "ORA-01742: comment not terminated properly");
    row("semicolon after SQL", "select 1 from dual;", "ORA-00911: invalid character");
    row("stray character", "select 1 from dual where 1 @ 2", "ORA-00911: invalid character");
    row("digits of another script", "select 0.౪ from dual", "ORA-00911: invalid character");
    row("two outer tables in one predicate",
        "select 1 from tst.pessoa p, tst.cidade c where p.cidade_id(+) = c.id(+)",
        "ORA-01468: a predicate may reference only one outer-joined table");
    row("outer join under OR",
        "select 1 from tst.pessoa p, tst.cidade c where p.cidade_id = c.id(+) or p.id = 1",
        "ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
    row("outer join under IN",
        "select 1 from tst.pessoa p, tst.cidade c where c.id(+) in (p.cidade_id, 1)",
        "ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
    row("outer joins in a cycle",
        "select 1 from tst.pessoa p, tst.cidade c where p.cidade_id(+) = c.id and c.id(+) = p.id",
        "ORA-01416: two tables cannot be outer-joined to each other");
    row("outer join in the select list", "select sigla(+) from tst.uf",
        "ORA-30563: outer join operator (+) is not allowed here");
    row("outer join with ANSI joins",
        "select 1 from tst.pessoa p join tst.cidade c on c.id = p.cidade_id where c.uf_id(+) = 1",
        "ORA-25156: old style outer join (+) cannot be used with ANSI joins");
    row("outer join on an outer query's column",
        "select (select 1 from tst.uf u where u.id = p.id(+)) from tst.pessoa p",
        "ORA-01705: an outer join cannot be specified on a correlation column");
    row("union of different widths", "select id from tst.uf union select id, sigla from tst.uf",
        "ORA-01789: query block has incorrect number of result columns");
    row("union ordered by an unknown name",
        "select id from tst.uf union select id from tst.uf order by sigla",
        "ORA-01785: ORDER BY item must be the number of a SELECT-list expression");
    row("order by a position out of range", "select 1 from dual order by 2",
        "ORA-01785: ORDER BY item must be the number of a SELECT-list expression");
    row("scalar subquery of two columns", "select (select id, sigla from tst.uf) from dual",
        "ORA-00913: too many values");
    row("insert of too many values", "insert into tst.uf (id) values (1, 2)",
        "ORA-00913: too many values");
    row("insert of too few values", "insert into tst.uf values (1)",
        "ORA-00947: not enough values");
    row("update of an unknown column", "update tst.uf set nada = 1",
        "ORA-00904: \"NADA\": invalid identifier");
    row("procedure that does not exist", "BEGIN tst.nao_existe; END;",
        "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'TST.NAO_EXISTE' must be declared");
    row("function called as a procedure", "BEGIN tst.pkg.dobro(1); END;",
        "ORA-06550: line 1, column 7:\nPLS-00221: 'DOBRO' is not a procedure or is undefined");
    row("block without a semicolon", "BEGIN NULL END;", "ORA-06550");
    row("block without END", "BEGIN NULL;", "ORA-06550");
    row("hierarchical query", "select id from tst.uf connect by prior id = id",
        "ORA-00900: invalid SQL statement: hierarchical queries are not supported");
    row("ROWNUM beyond the first rows", "select id from tst.uf where rownum < 3 or id = 1",
        "ORA-00900: invalid SQL statement: ROWNUM in this condition is not supported");
    row("aggregate in WHERE", "select 1 from tst.uf where max(id) > 1",
        "ORA-00934: group function is not allowed here");
    row("aggregate in GROUP BY", "select 1 from tst.uf group by count(*)",
        "ORA-00934: group function is not allowed here");
    row("ROWNUM beside an aggregate", "select rownum, count(*) from tst.uf",
        "ORA-00979: not a GROUP BY expression");
    row("ROWNUM in an aggregate", "select max(rownum) from tst.uf",
        "ORA-00900: invalid SQL statement: ROWNUM here is not supported");
    row("ROWNUM limit under a GROUP BY",
        "select u.sigla, count(*) from tst.uf u, tst.cidade c where rownum < 3 group by u.sigla",
        "ORA-00900: invalid SQL statement: ROWNUM in WHERE together with joins and GROUP BY, "
        "DISTINCT or group functions is not supported");
    row("ROWNUM limit under an ORDER BY on a column not selected",
        "select sigla from tst.uf where rownum < 3 order by id",
        "ORA-00900: invalid SQL statement: ROWNUM in WHERE with an ORDER BY on a column not "
        "selected is not supported");
}

void ErrorsTest::refusedWithOracleErrors()
{
    QFETCH(QString, oracle);
    QFETCH(QString, message);
    expectRefused(oracle, message);
}

// The error window's translation rules match on the code: each of these has Oracle's own.
void ErrorsTest::errorCodesTheErrorWindowReads_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("message");

    row("ORA-00932: a date multiplied", "select sysdate * 2 from dual",
        "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    row("ORA-00932: a date bound into a product", "select 2 * :d from dual",
        "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    row("ORA-00932: a date divided", "select u.id / sysdate from tst.uf u",
        "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    row("ORA-00932: a date in a product of several terms",
        "select 2 * u.id * sysdate from tst.uf u",
        "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    row("ORA-00932: a number minus a date", "select 1 - sysdate from dual",
        "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    row("ORA-00932: a date negated", "select -sysdate from dual",
        "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    row("ORA-00975: a date plus a date", "select sysdate + sysdate from dual",
        "ORA-00975: date + date not allowed");
    row("ORA-00978: nested group functions without GROUP BY", "select max(count(*)) from tst.uf",
        "ORA-00978: nested group function without GROUP BY");
    row("ORA-00978: in an expression", "select 1 + sum(max(id)) from tst.uf",
        "ORA-00978: nested group function without GROUP BY");
    row("nested group functions under GROUP BY are refused by name",
        "select max(count(*)) from tst.uf group by id",
        "ORA-00900: invalid SQL statement: nested group functions are not supported by the "
        "stand-in");
}

void ErrorsTest::errorCodesTheErrorWindowReads()
{
    QFETCH(QString, oracle);
    QFETCH(QString, message);
    expectFailure(oracle, message);
}

// Oracle would run these: the stand-in says it cannot, never "invalid SQL statement" alone nor
// ORA-00904, which the error window shows as a missing field.
void ErrorsTest::whatTheStandInLacksIsRefusedByName_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("message");

    const auto refused = [](const char *rule, const char *sql, const char *what) {
        QTest::newRow(rule) << QString::fromUtf8(sql)
                            << QStringLiteral("ORA-00900: invalid SQL statement: %1 is not "
                                              "supported by the stand-in")
                                   .arg(QString::fromUtf8(what));
    };
    refused("CREATE TABLE", "create table tst.novo (id number)", "CREATE TABLE");
    refused("CREATE OR REPLACE PACKAGE BODY",
            "create or replace package body tst.pkg as procedure p is begin null; end; end;",
            "CREATE PACKAGE BODY");
    refused("CREATE GLOBAL TEMPORARY TABLE",
            "create global temporary table tst.t (id number) on commit delete rows",
            "CREATE TABLE");
    refused("CREATE BITMAP INDEX", "create bitmap index tst.ix on tst.uf (sigla)", "CREATE INDEX");
    refused("ALTER TABLE", "alter table tst.uf add (nome varchar2(10))", "ALTER TABLE");
    refused("ALTER SESSION", "alter session set nls_date_format = 'DD/MM/YYYY'", "ALTER SESSION");
    refused("DROP TABLE", "drop table tst.uf", "DROP TABLE");
    refused("TRUNCATE TABLE", "truncate table tst.uf", "TRUNCATE TABLE");
    refused("GRANT", "grant select on tst.uf to public", "GRANT");
    refused("REVOKE", "revoke select on tst.uf from public", "REVOKE");
    refused("COMMENT ON", "comment on table tst.uf is 'x'", "COMMENT");
    refused("LOCK TABLE", "lock table tst.uf in exclusive mode", "LOCK TABLE");
    refused("SET TRANSACTION", "set transaction read only", "SET TRANSACTION");
    refused("NATURAL JOIN", "select * from tst.uf natural join tst.cidade", "a NATURAL join");
    refused("a function of Oracle's the stand-in lacks", "select vsize(sigla) from tst.uf",
            "the function VSIZE");
    refused("an aggregate of Oracle's the stand-in lacks", "select corr(id, id) from tst.uf",
            "the function CORR");
    refused("SYSTIMESTAMP minus a DATE, an INTERVAL", "select systimestamp - sysdate from dual",
            "the INTERVAL a TIMESTAMP minus a datetime gives");
    refused("a TIMESTAMP literal minus a DATE",
            "select timestamp '2024-01-01 10:00:00' - date '2024-01-01' from dual",
            "the INTERVAL a TIMESTAMP minus a datetime gives");
    refused("a DATE minus a CAST to TIMESTAMP",
            "select sysdate - cast(sysdate as timestamp) from dual",
            "the INTERVAL a TIMESTAMP minus a datetime gives");
    refused("a function written without parentheses", "select sessiontimezone from dual",
            "the function SESSIONTIMEZONE");
}

void ErrorsTest::whatTheStandInLacksIsRefusedByName()
{
    QFETCH(QString, oracle);
    QFETCH(QString, message);
    expectRefused(oracle, message);
}

void ErrorsTest::blockSyntaxErrorsNameTheSymbol_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("message");

    row("PLS-00103: the symbol met where ';' was due", "BEGIN tst.grava(1) tst.grava(2); END;",
        "ORA-06550: line 1, column 20:\nPLS-00103: Encountered the symbol \"TST\" when "
        "expecting \";\"");
    row("PLS-00103: END where ';' was due", "BEGIN NULL END;",
        "ORA-06550: line 1, column 12:\nPLS-00103: Encountered the symbol \"END\" when "
        "expecting \";\"");
    row("PLS-00103: end-of-file is written in lower case", "BEGIN NULL;",
        "ORA-06550: line 1, column 12:\nPLS-00103: Encountered the symbol \"end-of-file\"");
    row("PLS-00103: end-of-file after a call", "BEGIN tst.grava(1);",
        "ORA-06550: line 1, column 20:\nPLS-00103: Encountered the symbol \"end-of-file\"");
    row("PLS-00103: the symbol after the block's end", "BEGIN tst.grava(1); END; x",
        "ORA-06550: line 1, column 26:\nPLS-00103: Encountered the symbol \"X\"");
}

void ErrorsTest::blockSyntaxErrorsNameTheSymbol()
{
    QFETCH(QString, oracle);
    QFETCH(QString, message);
    expectRefused(oracle, message);
}

void ErrorsTest::expectRefused(const QString &oracle, const QString &message)
{
    try {
        hostdb::translate(oracle, m_catalog);
        QFAIL("translated");
    } catch (const hostdb::OracleError &error) {
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

void ErrorsTest::failuresWhileRunning_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("message");

    QTest::newRow("LISTAGG beyond 4000 bytes")
        << QStringLiteral("select listagg(rpad('x', 2500, 'x')) within group (order by n) from "
                          "(select 1 n from dual union all select 2 from dual)")
        << QStringLiteral("ORA-01489: result of string concatenation is too long");
    // Refused while they are built: the whole result would need gigabytes.
    QTest::newRow("REPLACE beyond 32767 characters")
        << QStringLiteral("select replace(rpad('a', 32767, 'a'), 'a', rpad('b', 32767, 'b')) "
                          "from dual")
        << QStringLiteral("ORA-01489: result of string concatenation is too long");
    QTest::newRow("REGEXP_REPLACE beyond 32767 characters")
        << QStringLiteral("select regexp_replace(rpad('a', 32767, 'a'), 'a', rpad('b', 32767, "
                          "'b')) from dual")
        << QStringLiteral("ORA-01489: result of string concatenation is too long");
    QTest::newRow("REGEXP_REPLACE back-references beyond 32767 characters")
        << QStringLiteral(
               "select regexp_replace(rpad('a', 20000, 'a'), '(a+)', '\\1\\1') from dual")
        << QStringLiteral("ORA-01489: result of string concatenation is too long");
    QTest::newRow("division by zero") << QStringLiteral("select 1/0 from dual")
                                      << QStringLiteral("ORA-01476: divisor is equal to zero");
    QTest::newRow("division by a zero column")
        << QStringLiteral("select 1/(u.id - u.id) from tst.uf u")
        << QStringLiteral("ORA-01476: divisor is equal to zero");
    QTest::newRow("bad date model") << QStringLiteral("select to_char(sysdate, 'XYZ') from dual")
                                    << QStringLiteral("ORA-01821: date format not recognized");
    QTest::newRow("bad number model") << QStringLiteral("select to_char(1, '9X9') from dual")
                                      << QStringLiteral("ORA-01481: invalid number format model");
    QTest::newRow("text that is no number") << QStringLiteral("select to_number('abc') from dual")
                                            << QStringLiteral("ORA-01722: invalid number");
    QTest::newRow("date plus date") << QStringLiteral("select sysdate + sysdate from dual")
                                    << QStringLiteral("ORA-00975: date + date not allowed");
    QTest::newRow("date beyond year 9999")
        << QStringLiteral("select sysdate + 3000000 from dual")
        << QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    QTest::newRow("bad escape") << QStringLiteral(
                                       "select 1 from dual where 'a' like 'a' escape 'xy'")
                                << QStringLiteral("ORA-01425");
}

void ErrorsTest::failuresWhileRunning()
{
    QFETCH(QString, oracle);
    QFETCH(QString, message);
    expectFailure(oracle, message);
}

// Refused while translated or while running.
void ErrorsTest::expectFailure(const QString &oracle, const QString &message)
{
    MemoryDatabase db(m_catalog);
    db.exec(QStringLiteral("INSERT INTO tst__uf VALUES (1, 'SP')"));
    try {
        // :d holds a date as the stand-in binds one.
        db.query(oracle, {{QStringLiteral("d"), QStringLiteral("2026-01-05 00:00:00")}});
        QFAIL("ran");
    } catch (const std::runtime_error &error) {
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
    }
}

void ErrorsTest::rolePasswordNeverInMessages_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::newRow("no password") << QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY");
    QTest::newRow("trailing text")
        << QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY S3cr3tPw x");
    QTest::newRow("bad keyword") << QStringLiteral("SET ROLE KORVA_USER IDENTIFY BY S3cr3tPw");
    QTest::newRow("bad character") << QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY S3cr3tPw@");
    QTest::newRow("unterminated") << QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY \"S3cr3tPw");
}

void ErrorsTest::rolePasswordNeverInMessages()
{
    QFETCH(QString, oracle);
    try {
        hostdb::translate(oracle, m_catalog);
        QFAIL("translated");
    } catch (const hostdb::OracleError &error) {
        QVERIFY2(!error.message().contains(QLatin1String("S3cr3tPw")), qPrintable(error.message()));
    }
}

// A literal holds at most 4000 bytes in SQL, counted in UTF-8, whatever its quoting.
void ErrorsTest::literalsAreBoundedAsOraclesAre_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<bool>("accepted");
    const QString twoBytes = QStringLiteral("\u00e3");
    QTest::newRow("4000 bytes") << u'\'' + QString(4000, u'x') + u'\'' << true;
    QTest::newRow("4001 bytes") << u'\'' + QString(4001, u'x') + u'\'' << false;
    QTest::newRow("4000 bytes of two-byte characters")
        << u'\'' + twoBytes.repeated(2000) + u'\'' << true;
    QTest::newRow("4001 bytes, most of two-byte characters")
        << u'\'' + twoBytes.repeated(2000) + u'x' + u'\'' << false;
    QTest::newRow("quotes doubled count once")
        << u'\'' + QStringLiteral("''").repeated(4000) + u'\'' << true;
    QTest::newRow("alternative quoting")
        << QStringLiteral("q'[") + QString(4001, u'x') + QStringLiteral("]'") << false;
    QTest::newRow("national") << QStringLiteral("N'") + QString(4001, u'x') + u'\'' << false;
}

void ErrorsTest::literalsAreBoundedAsOraclesAre()
{
    QFETCH(QString, literal);
    QFETCH(bool, accepted);
    const QString oracle =
        QStringLiteral("select length(") + literal + QStringLiteral(") n from dual");
    try {
        hostdb::translate(oracle, m_catalog);
        QVERIFY2(accepted, "translated");
    } catch (const hostdb::OracleError &error) {
        QVERIFY2(!accepted, qPrintable(error.message()));
        QCOMPARE(error.message(), QStringLiteral("ORA-01704: string literal too long"));
    }
}

namespace {

// Scalar sub-queries each holding a long sum: the depth of the whole, not of one level, counts.
QString nestedSums(int levels, int terms)
{
    QString text = QStringLiteral("1");
    for (int level = 0; level < levels; ++level)
        text = QStringLiteral("(select ") + text + QStringLiteral(" + 1").repeated(terms - 1) +
               QLatin1String(" from dual)");
    return text;
}

} // namespace

void ErrorsTest::deepNestingIsRefusedNotCrashed_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::newRow("parentheses") << QStringLiteral("select ") + QString(5000, u'(') + u'1' +
                                        QString(5000, u')') + QLatin1String(" from dual");
    QTest::newRow("nots") << QStringLiteral("select 1 from dual where ") +
                                 QStringLiteral("not ").repeated(5000) + QLatin1String("1 = 1");
    QTest::newRow("chain") << QStringLiteral("select 1") + QStringLiteral(" + 1").repeated(100000) +
                                  QLatin1String(" from dual");
    QTest::newRow("sub-queries of long sums, nested beyond the bound")
        << QStringLiteral("select ") + nestedSums(260, 2) + QLatin1String(" from dual");
}

void ErrorsTest::deepNestingIsRefusedNotCrashed()
{
    QFETCH(QString, oracle);
    QVERIFY_THROWS_EXCEPTION(hostdb::OracleError, hostdb::translate(oracle, m_catalog));
}

// Just within the bounds: these must translate, in the sanitizer build too, without exhausting
// the stack.
void ErrorsTest::deepestAcceptedStatementsTranslate_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::newRow("long sum") << QStringLiteral("select 1") +
                                     QStringLiteral(" + 1").repeated(3999) +
                                     QLatin1String(" from dual");
    QTest::newRow("long chain of ANDs") << QStringLiteral("select 1 from dual where 1 = 1") +
                                               QStringLiteral(" and 1 = 1").repeated(3999);
    QTest::newRow("long concatenation") << QStringLiteral("select 'a'") +
                                               QStringLiteral(" || 'a'").repeated(3999) +
                                               QLatin1String(" from dual");
    QTest::newRow("sub-queries of long sums")
        << QStringLiteral("select ") + nestedSums(36, 249) + QLatin1String(" from dual");
    QTest::newRow("sub-queries of sums")
        << QStringLiteral("select ") + nestedSums(2, 120) + QLatin1String(" from dual");
    QTest::newRow("scalar sub-queries")
        << QStringLiteral("select ") + QStringLiteral("(select ").repeated(38) + u'1' +
               QStringLiteral(" from dual)").repeated(38) + QLatin1String(" from dual");
    QTest::newRow("derived tables") << QStringLiteral("select * from ") +
                                           QStringLiteral("(select * from ").repeated(100) +
                                           QLatin1String("dual") + QString(100, u')');
    QTest::newRow("nots") << QStringLiteral("select 1 from dual where ") +
                                 QStringLiteral("not ").repeated(110) + QLatin1String("1 = 1");
}

void ErrorsTest::deepestAcceptedStatementsTranslate()
{
    QFETCH(QString, oracle);
    QVERIFY(!hostdb::translate(oracle, m_catalog)->steps.empty());
}

QTEST_GUILESS_MAIN(ErrorsTest)
#include "tst_errors.moc"
