#include "MemoryDatabase.h"
#include "TestCatalog.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Oracle's type rules and the errors its server raises, one table per rule; each row is a
// statement with the rows Oracle documents for it, or the start of the error it raises.
class OracleRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void textComparedWithNumberIsConverted_data();
    void textComparedWithNumberIsConverted() { check(); }
    void scalarSubqueryGivesOneRow_data();
    void scalarSubqueryGivesOneRow() { check(); }
    void groupedBlocksShowGroupValues_data();
    void groupedBlocksShowGroupValues() { check(); }
    void branchesAndResultsShareOneType_data();
    void branchesAndResultsShareOneType() { check(); }
    void decodeConvertsToItsFirstTypes_data();
    void decodeConvertsToItsFirstTypes() { check(); }
    void nvlConvertsToItsFirstType_data();
    void nvlConvertsToItsFirstType() { check(); }
    void inListsHoldAThousandValues_data();
    void inListsHoldAThousandValues() { check(); }
    void textsFitTheirColumns_data();
    void textsFitTheirColumns() { check(); }
    void textMeetsADateInTheSessionsFormat_data();
    void textMeetsADateInTheSessionsFormat() { check(); }
    void numbersInTheNlsNumericCharacters_data();
    void numbersInTheNlsNumericCharacters() { check(); }
    void dateModelsAsOracleReadsThem_data();
    void dateModelsAsOracleReadsThem() { check(); }
    void commonBuiltinsGiveOraclesAnswers_data();
    void commonBuiltinsGiveOraclesAnswers() { check(); }
    void datesAreReadStrictly_data();
    void datesAreReadStrictly() { check(); }
    void rownumCountsRowsBeforeGrouping_data();
    void rownumCountsRowsBeforeGrouping() { check(); }
    void chainsAsLongAsOracleTakes_data();
    void chainsAsLongAsOracleTakes() { check(); }
    void rowLimitingClause_data();
    void rowLimitingClause() { check(); }
    void queriesScreensWrite_data();
    void queriesScreensWrite() { check(); }
    void windowFrames_data();
    void windowFrames() { check(); }
    void listaggOverPartitionsAndDistinct_data();
    void listaggOverPartitionsAndDistinct() { check(); }
    void comparisonsWithSetsAndRows_data();
    void comparisonsWithSetsAndRows() { check(); }
    void fullJoinUsing_data();
    void fullJoinUsing() { check(); }
    void textLiteralsCompareBlankPadded_data();
    void textLiteralsCompareBlankPadded() { check(); }
    void wideNumbersCompareAsDecimals_data();
    void wideNumbersCompareAsDecimals() { check(); }

private:
    static void columns();
    static void row(const char *name, const QString &oracle, const char *result);
    void check();

    TestCatalog m_catalog;
    std::unique_ptr<MemoryDatabase> m_db;
};

void OracleRulesTest::init()
{
    m_db = std::make_unique<MemoryDatabase>(m_catalog);
    m_db->exec(
        QStringLiteral("INSERT INTO tst__pessoa VALUES (1, 'Ana', '1990-05-17 08:30:00', 10.5, 1),"
                       " (2, '0042', NULL, NULL, 2), (3, 'Ana', '2001-12-01 00:00:00', -0.5, 3);"
                       "INSERT INTO tst__uf VALUES (1, 'SP'), (3, '07');"));
}

void OracleRulesTest::columns()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("result");
}

void OracleRulesTest::row(const char *name, const QString &oracle, const char *result)
{
    QTest::newRow(name) << oracle << QString::fromUtf8(result);
}

// Rows as "a|b" lines, or the error's text; a row's result is matched from its start.
void OracleRulesTest::check()
{
    QFETCH(QString, oracle);
    QFETCH(QString, result);
    QString actual;
    try {
        // :d holds a date as the stand-in binds one.
        actual = m_db->query(oracle, {{QStringLiteral("d"), QStringLiteral("2000-01-01 00:00:00")}})
                     .join(u'\n');
    } catch (const std::exception &error) {
        actual = QString::fromUtf8(error.what());
    }
    const bool matches =
        result.startsWith(QLatin1String("ORA-")) ? actual.startsWith(result) : actual == result;
    QVERIFY2(matches, qPrintable(actual));
}

// A character value compared with a number is converted to a number (ORA-01722 when it is
// none); a number compared with a text literal converts the literal.
void OracleRulesTest::textComparedWithNumberIsConverted_data()
{
    columns();
    row("text column equal to a number",
        QStringLiteral("select id from tst.pessoa where nome = 42"), "ORA-01722: invalid number");
    row("numeric text column equal to a number",
        QStringLiteral("select id from tst.uf where id = 3 and sigla = 7"), "3");
    row("literal with leading zeros", QStringLiteral("select 1 from dual where '0123' = 123"), "1");
    row("number column against a text literal",
        QStringLiteral("select nome from tst.pessoa where id = '2'"), "0042");
    row("text literal that is no number", QStringLiteral("select 1 from dual where 1 = 'um'"),
        "ORA-01722: invalid number");
    row("in list of numbers", QStringLiteral("select id from tst.uf where sigla in (7, 8)"),
        "ORA-01722: invalid number");
}

// A scalar sub-query gives at most one row (ORA-01427), none giving NULL.
void OracleRulesTest::scalarSubqueryGivesOneRow_data()
{
    columns();
    row("several rows", QStringLiteral("select (select id from tst.pessoa) from dual"),
        "ORA-01427: single-row subquery returns more than one row");
    row("correlated, several rows",
        QStringLiteral("select u.id, (select p.id from tst.pessoa p where p.nome = 'Ana') from "
                       "tst.uf u"),
        "ORA-01427: single-row subquery returns more than one row");
    row("one row", QStringLiteral("select (select nome from tst.pessoa where id = 2) from dual"),
        "0042");
    row("no row", QStringLiteral("select (select nome from tst.pessoa where id = 9) from dual"),
        "NULL");
    row("group function", QStringLiteral("select (select max(id) from tst.pessoa) from dual"), "3");
    row("first row by ROWNUM",
        QStringLiteral("select (select id from tst.pessoa where rownum = 1) from dual"), "1");
}

// Outside group functions a grouped block shows only GROUP BY expressions (ORA-00979), and a
// block with a group function but no GROUP BY nothing else (ORA-00937).
void OracleRulesTest::groupedBlocksShowGroupValues_data()
{
    columns();
    row("column beside a group function", QStringLiteral("select nome, count(*) from tst.pessoa"),
        "ORA-00937: not a single-group group function");
    row("column not grouped",
        QStringLiteral("select nome, count(*) from tst.pessoa group by cidade_id"),
        "ORA-00979: not a GROUP BY expression");
    row("star in a grouped block", QStringLiteral("select * from tst.uf group by id"),
        "ORA-00979: not a GROUP BY expression");
    row("expression of a grouped column",
        QStringLiteral("select id + 1, count(*) from tst.pessoa group by id order by 1"),
        "2|1\n3|1\n4|1");
    row("grouped expression",
        QStringLiteral("select upper(nome), count(*) from tst.pessoa group by upper(nome) "
                       "order by 1"),
        "0042|1\nANA|2");
    row("constant beside a group function", QStringLiteral("select 'n', count(*) from tst.pessoa"),
        "n|3");
}

// CASE results share the first one's type (ORA-00932); so do the columns of a compound
// query's branches (ORA-01790). NULL fits every type.
void OracleRulesTest::branchesAndResultsShareOneType_data()
{
    columns();
    row("CASE with a number and a text",
        QStringLiteral("select case when id = 1 then 1 else 'x' end from tst.pessoa"),
        "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR");
    row("CASE with a date and a number",
        QStringLiteral("select case when id = 1 then nascimento else 0 end from tst.pessoa"),
        "ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    row("union of a number and a text",
        QStringLiteral("select id from tst.uf union select sigla from tst.uf"),
        "ORA-01790: expression must have same datatype as corresponding expression");
    row("union with NULL", QStringLiteral("select null from dual union all select 1 from dual"),
        "NULL\n1");
    row("simple CASE comparing a text with a number",
        QStringLiteral("select case nome when 1 then 'um' end from tst.pessoa"),
        "ORA-00932: inconsistent datatypes: expected CHAR got NUMBER");
}

// DECODE returns every result as the first result's type (VARCHAR2 when that one is NULL) and
// compares the expression and the search values as the first search value's type.
void OracleRulesTest::decodeConvertsToItsFirstTypes_data()
{
    columns();
    row("number after a text result", QStringLiteral("select decode(2, 1, 'a', 2, 0.50) from dual"),
        ".5");
    row("date after a text result",
        QStringLiteral("select decode(2, 1, 'a', DATE '2024-01-31') from dual"),
        "31/01/2024 00:00:00");
    row("number after a NULL result", QStringLiteral("select decode(2, 1, null, 0.50) from dual"),
        ".5");
    row("numeric text after a number result",
        QStringLiteral("select decode(2, 1, 5, 2, '007') + 1 from dual"), "8");
    row("text that is no number after a number result",
        QStringLiteral("select decode(2, 1, 5, 2, 'x') from dual"), "ORA-01722: invalid number");
    row("date after a number result", QStringLiteral("select decode(2, 1, 5, sysdate) from dual"),
        "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    row("text expression against number searches",
        QStringLiteral("select decode('02', 1, 'um', 2, 'dois') from dual"), "dois");
    row("number expression against a text search",
        QStringLiteral("select decode(2, '2', 'sim', 'nao') from dual"), "sim");
    row("text column that is no number against a number search",
        QStringLiteral("select decode(nome, 1, 'um') from tst.pessoa"),
        "ORA-01722: invalid number");
    row("later searches as the first one's type",
        QStringLiteral("select decode(sigla, 'SP', 'a', 7, 'b') from tst.uf order by id"),
        "a\nNULL");
}

// NVL returns its first value's type, converting the second one to it.
void OracleRulesTest::nvlConvertsToItsFirstType_data()
{
    columns();
    row("text that is no number after a NULL number",
        QStringLiteral("select nvl(to_number(null), 'abc') from dual"),
        "ORA-01722: invalid number");
    row("numeric text after a NULL number",
        QStringLiteral("select nvl(to_number(null), '007') + 1 from dual"), "8");
    row("number after a text",
        QStringLiteral("select nvl(nome, 5) from tst.pessoa where rownum = 1"), "Ana");
    row("date after a number", QStringLiteral("select nvl(1, sysdate) from dual"),
        "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    row("values of one type", QStringLiteral("select nvl(null, 'x') || nvl(2, 3) from dual"), "x2");
}

// An IN list holds at most 1,000 expressions (ORA-01795).
void OracleRulesTest::inListsHoldAThousandValues_data()
{
    columns();
    const auto list = [](int values) -> QString {
        QStringList items;
        for (int i = 1; i <= values; ++i)
            items.append(QString::number(i));
        return QStringLiteral("select count(*) from tst.uf where id in (") +
               items.join(QLatin1String(", ")) + u')';
    };
    row("a thousand values", list(1000), "2");
    row("one more", list(1001), "ORA-01795: maximum number of expressions in a list is 1000");
}

// A text longer than its column is refused with ORA-12899, whichever statement writes it.
void OracleRulesTest::textsFitTheirColumns_data()
{
    columns();
    const char *tooLarge =
        "ORA-12899: value too large for column \"TST\".\"UF\".\"SIGLA\" (actual: 4, maximum: 3)";
    row("INSERT ... VALUES", QStringLiteral("insert into tst.uf (id, sigla) values (9, 'ABCD')"),
        tooLarge);
    row("UPDATE", QStringLiteral("update tst.uf set sigla = 'ABCD' where id = 1"), tooLarge);
    row("INSERT ... SELECT",
        QStringLiteral(
            "insert into tst.uf (id, sigla) select id + 10, rpad(nome, 4, 'x') from tst.pessoa"),
        tooLarge);
    row("INSERT ... SELECT of all columns with WITH",
        QStringLiteral("insert into tst.uf with n as (select id, nome from tst.pessoa) select id + "
                       "10, rpad(nome, 4, 'x') from n"),
        tooLarge);
    row("INSERT ... SELECT that fits",
        QStringLiteral("insert into tst.uf select id + 10, substr(nome, 1, 3) from tst.pessoa"),
        "");
}

// A text that meets a DATE (a comparison, CAST, TO_DATE without a model) is read in the
// session's format, DD/MM/YYYY HH24:MI:SS, and nothing else; a bind may hold a date. A DATE
// meets no number, and a comparison is no value of a select list.
void OracleRulesTest::textMeetsADateInTheSessionsFormat_data()
{
    columns();
    row("ORA-01843: a text in another format than the session's",
        QStringLiteral("select id from tst.pessoa where nascimento > '2000-01-01'"),
        "ORA-01843: not a valid month");
    row("ORA-01843: CAST of a text in another format",
        QStringLiteral("select cast('1999-12-31' as date) from dual"),
        "ORA-01843: not a valid month");
    row("TO_DATE without a model reads the session's format",
        QStringLiteral("select to_date('02/01/2009') from dual"), "2009-01-02 00:00:00");
    row("ORA-01830: TO_DATE with a model the text does not follow",
        QStringLiteral("select to_date('2009-01-02', 'DD/MM/YYYY') from dual"),
        "ORA-01830: date format picture ends before converting entire input string");
    row("a text in the session's format",
        QStringLiteral("select id from tst.pessoa where nascimento > '01/01/2000'"), "3");
    row("the session's format, abbreviated",
        QStringLiteral("select cast('31/12/1999' as date) from dual"), "1999-12-31 00:00:00");
    row("a bind holding a date", QStringLiteral("select id from tst.pessoa where nascimento > :d"),
        "3");
    row("ORA-00932: a DATE compared with a number",
        QStringLiteral("select 1 from dual where sysdate > 1"),
        "ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    row("ORA-00932: a number compared with a DATE column",
        QStringLiteral("select id from tst.pessoa where 5 = nascimento"),
        "ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    row("ORA-00923: a comparison in the select list", QStringLiteral("select 1 = 1 from dual"),
        "ORA-00923: FROM keyword not found where expected");
}

// G and D stand for the NLS numeric characters, the call's parameter's or the session's (".,");
// ',' and '.' for themselves; TO_NUMBER reads a text through its model as TO_CHAR writes it.
void OracleRulesTest::numbersInTheNlsNumericCharacters_data()
{
    columns();
    const QString brazilian = QStringLiteral("'NLS_NUMERIC_CHARACTERS = '',.'''");
    row("G and D write the parameter's characters",
        u"select to_char(1234.5, '9G999D00', %1) from dual"_s.arg(brazilian), " 1.234,50");
    row("in fill mode", u"select to_char(-1234.5, 'FM9G999D99', %1) from dual"_s.arg(brazilian),
        "-1.234,5");
    row("the session's characters", QStringLiteral("select to_char(1234.5, '9G999D00') from dual"),
        " 1,234.50");
    row("',' and '.' are themselves",
        u"select to_char(1234.5, '9,999.00', %1) from dual"_s.arg(brazilian), " 1,234.50");
    row("ORA-01481: G and D mixed with ',' and '.'",
        QStringLiteral("select to_char(1, '9,999D00') from dual"),
        "ORA-01481: invalid number format model");
    row("ORA-12702: another NLS parameter",
        QStringLiteral("select to_char(1, '9D9', 'NLS_CURRENCY = ''R$''') from dual"),
        "ORA-12702: invalid NLS parameter string used in SQL function");
    row("TO_NUMBER through a model and the parameter",
        u"select to_number('1.234,50', '9G999D99', %1) from dual"_s.arg(brazilian), "1234.5");
    row("TO_NUMBER of a negative number",
        u"select to_number('-12,5', '99D9', %1) from dual"_s.arg(brazilian), "-12.5");
    row("TO_NUMBER through a model",
        QStringLiteral("select to_number('1,234.5', '9,999.9') from dual"), "1234.5");
    row("ORA-01722: more digits than the model holds",
        QStringLiteral("select to_number('12345', '999') from dual"), "ORA-01722: invalid number");
    row("ORA-01722: the session's decimal character under the parameter's",
        u"select to_number('12.5', '99D9', %1) from dual"_s.arg(brazilian),
        "ORA-01722: invalid number");
}

// Oracle's reading of date models: a DATE literal is a date alone; MM, MON and MONTH take a
// month's number, name or abbreviation; NEXT_DAY reads a day's abbreviation and ignores what
// follows; ROUND and TRUNC by quarter and week; Q and J written by TO_CHAR.
void OracleRulesTest::dateModelsAsOracleReadsThem_data()
{
    columns();
    row("ORA-01861: a DATE literal with a time",
        QStringLiteral("select DATE '2024-01-01 10:00:00' from dual"),
        "ORA-01861: literal does not match format string");
    row("MM takes a month's abbreviation",
        QStringLiteral("select to_date('01/FEB/2024', 'DD/MM/YYYY') from dual"),
        "2024-02-01 00:00:00");
    row("MON takes a month's name",
        QStringLiteral("select to_date('01-FEBRUARY-2024', 'DD-MON-YYYY') from dual"),
        "2024-02-01 00:00:00");
    row("MONTH takes a month's abbreviation",
        QStringLiteral("select to_date('01 FEB 2024', 'DD MONTH YYYY') from dual"),
        "2024-02-01 00:00:00");
    row("other punctuation than the model's",
        QStringLiteral("select to_date('01.02.2024', 'DD/MM/YYYY') from dual"),
        "2024-02-01 00:00:00");
    row("NEXT_DAY ignores what follows the abbreviation",
        QStringLiteral("select next_day(DATE '2024-01-01', 'MONxyz') from dual"),
        "2024-01-08 00:00:00");
    row("ROUND by Q from the sixteenth of the second month",
        QStringLiteral("select round(DATE '2024-05-16', 'Q') from dual"), "2024-07-01 00:00:00");
    row("ROUND by Q before it", QStringLiteral("select round(DATE '2024-05-15', 'Q') from dual"),
        "2024-04-01 00:00:00");
    row("ROUND by DAY from Wednesday noon",
        QStringLiteral("select round(to_date('03/01/2024 12:00', 'DD/MM/YYYY HH24:MI'), 'DAY') "
                       "from dual"),
        "2024-01-07 00:00:00");
    row("ROUND by DAY before it",
        QStringLiteral("select round(to_date('03/01/2024 11:59', 'DD/MM/YYYY HH24:MI'), 'DAY') "
                       "from dual"),
        "2023-12-31 00:00:00");
    row("TRUNC by Q", QStringLiteral("select trunc(DATE '2024-05-16', 'Q') from dual"),
        "2024-04-01 00:00:00");
    row("Q and J", QStringLiteral("select to_char(DATE '2024-05-16', 'Q J') from dual"),
        "2 2460447");
}

// Oracle's numeric and byte functions, to the 34 digits the stand-in's NUMBER keeps; ORA-01428
// outside a function's domain.
void OracleRulesTest::commonBuiltinsGiveOraclesAnswers_data()
{
    columns();
    row("SQRT", QStringLiteral("select sqrt(2) from dual"), "1.414213562373095048801688724209698");
    row("ORA-01428: SQRT of a negative number", QStringLiteral("select sqrt(-1) from dual"),
        "ORA-01428: argument '-1' is out of range");
    row("LN and EXP", QStringLiteral("select ln(1), exp(1) from dual"),
        "0|2.718281828459045235360287471352662");
    row("LOG of a base", QStringLiteral("select log(10, 1000) from dual"), "3");
    row("ORA-01428: LOG of base 1", QStringLiteral("select log(1, 2) from dual"),
        "ORA-01428: argument '1' is out of range");
    row("ORA-01428: LN of zero", QStringLiteral("select ln(0) from dual"),
        "ORA-01428: argument '0' is out of range");
    row("BITAND", QStringLiteral("select bitand(12, 10) from dual"), "8");
    row("REMAINDER rounds the quotient to the nearest integer",
        QStringLiteral("select remainder(11, 4), remainder(10, 4), remainder(-11, 4) from dual"),
        "-1|2|1");
    row("ORA-01476: REMAINDER by zero", QStringLiteral("select remainder(1, 0) from dual"),
        "ORA-01476: divisor is equal to zero");
    row("WIDTH_BUCKET inside, below and beyond the range",
        QStringLiteral("select width_bucket(5, 0, 10, 4), width_bucket(-1, 0, 10, 4), "
                       "width_bucket(10, 0, 10, 4), width_bucket(9, 10, 0, 5) from dual"),
        "3|0|5|1");
    row("ORA-30494: WIDTH_BUCKET without buckets",
        QStringLiteral("select width_bucket(1, 0, 10, 0) from dual"),
        "ORA-30494: The argument [4] of WIDTH_BUCKET function is NULL or invalid.");
    row("VARIANCE and STDDEV of a sample",
        QStringLiteral("select variance(x), stddev(x) from (select 1 x from dual union all "
                       "select 2 from dual union all select 4 from dual)"),
        "2.333333333333333333333333333333333|1.527525231651946668862682397909336");
    row("VAR_POP",
        QStringLiteral("select var_pop(x) from (select 1 x from dual union all "
                       "select 2 from dual union all select 4 from dual)"),
        "1.555555555555555555555555555555556");
    row("one value: VARIANCE and STDDEV 0, VAR_SAMP and STDDEV_SAMP NULL",
        QStringLiteral("select variance(x), stddev(x), var_samp(x), stddev_samp(x) from (select "
                       "2 x from dual)"),
        "0|0|NULL|NULL");
    row("no value: NULL",
        QStringLiteral("select variance(x) from (select 1 x from dual where 1 = 0)"), "NULL");
    row("SOUNDEX: letters of one sound count once, also across H and W",
        QStringLiteral("select soundex('Robert'), soundex('Rupert'), soundex('Ashcraft'), "
                       "soundex('Tymczak'), soundex('Pfister'), soundex('Lee') from dual"),
        "R163|R163|A261|T522|P236|L000");
    row("LENGTHB counts UTF-8 bytes", QStringLiteral("select lengthb('ação') from dual"), "6");
}

// TO_DATE reads its whole input against the model (ORA-01830), days within the month (ORA-01839)
// and within 1..31 (ORA-01847); ANSI literals have their one fixed format.
void OracleRulesTest::datesAreReadStrictly_data()
{
    columns();
    row("text left over", QStringLiteral("select to_date('01/02/2024 10', 'DD/MM/YYYY') from dual"),
        "ORA-01830: date format picture ends before converting entire input string");
    row("day beyond the month",
        QStringLiteral("select to_date('30/02/2024', 'DD/MM/YYYY') from dual"),
        "ORA-01839: date not valid for month specified");
    row("day beyond any month",
        QStringLiteral("select to_date('32/01/2024', 'DD/MM/YYYY') from dual"),
        "ORA-01847: day of month must be between 1 and last day of month");
    row("ANSI date literal", QStringLiteral("select DATE '2024-02-29' from dual"),
        "2024-02-29 00:00:00");
    row("ANSI timestamp literal",
        QStringLiteral("select TIMESTAMP '2024-02-29 13:14:15.250' from dual"),
        "2024-02-29 13:14:15");
}

// ROWNUM numbers a row when it passes the WHERE clause, before GROUP BY and group functions:
// ROWNUM > 1 and ROWNUM = 2 keep no row, as the first row never passes.
void OracleRulesTest::rownumCountsRowsBeforeGrouping_data()
{
    columns();
    row("beyond the first row", QStringLiteral("select id from tst.pessoa where rownum > 1"), "");
    row("second row", QStringLiteral("select id from tst.pessoa where rownum = 2"), "");
    row("from the first row on",
        QStringLiteral("select count(*) from tst.pessoa where rownum >= 1"), "3");
    row("count of the first rows",
        QStringLiteral("select count(*) from tst.pessoa where rownum <= 2"), "2");
    row("count beyond the first row",
        QStringLiteral("select count(*) from tst.pessoa where rownum > 1"), "0");
    row("groups of the first rows",
        QStringLiteral("select nome, count(*) from tst.pessoa where rownum < 3 and id > 0 group "
                       "by nome order by nome"),
        "0042|1\nAna|1");
}

// Oracle takes hundreds of terms in one chain of OR, AND, + or ||.
void OracleRulesTest::chainsAsLongAsOracleTakes_data()
{
    columns();
    const auto chain = [](const char *head, const char *term, int terms,
                          const char *tail) -> QString {
        return QString::fromUtf8(head) + QString::fromUtf8(term).repeated(terms) +
               QString::fromUtf8(tail);
    };
    row("two hundred ORs",
        chain("select count(*) from tst.pessoa where id = 0", " or id = 2", 200, ""), "1");
    row("two hundred ANDs",
        chain("select count(*) from tst.pessoa where id = 2", " and 1 = 1", 200, ""), "1");
    row("a sum of two hundred terms", chain("select 0", " + 0.5", 200, " from dual"), "100");
    row("a product of forty terms", chain("select 1", " * 2", 40, " from dual"), "1099511627776");
    row("a date moved by many days", chain("select DATE '2024-01-01'", " + 1", 100, " from dual"),
        "2024-04-10 00:00:00");
    row("two hundred concatenations", chain("select 'x'", " || 'y'", 200, " from dual"),
        qPrintable(u'x' + QString(200, u'y')));
}

// OFFSET n ROWS and FETCH FIRST n ROWS ONLY come after the ORDER BY.
void OracleRulesTest::rowLimitingClause_data()
{
    columns();
    row("first rows",
        QStringLiteral("select id from tst.pessoa order by id desc fetch first 2 rows only"),
        "3\n2");
    row("rows after an offset",
        QStringLiteral("select id from tst.pessoa order by id offset 1 rows fetch next 1 row only"),
        "2");
    row("offset alone", QStringLiteral("select id from tst.pessoa order by id offset 2 rows"), "3");
    row("negative count", QStringLiteral("select id from tst.pessoa fetch first -1 rows only"), "");
}

// WITH names queries for the blocks below it; analytic functions compute over windows of rows
// (ranking ones need an ORDER BY, ORA-30485, and none stands in WHERE, ORA-30483); a block ends
// with a user's error through RAISE_APPLICATION_ERROR.
void OracleRulesTest::queriesScreensWrite_data()
{
    columns();
    row("WITH",
        QStringLiteral("with a as (select id from tst.pessoa where id < 3) select count(*) "
                       "from a"),
        "2");
    row("WITH naming columns, one table reading another",
        QStringLiteral("with a (n) as (select 1 from dual), b as (select n + 1 m from a) select n, "
                       "m from a, b"),
        "1|2");
    row("ROW_NUMBER",
        QStringLiteral("select id, row_number() over (order by id desc) from "
                       "tst.pessoa order by id"),
        "1|3\n2|2\n3|1");
    row("RANK with ties",
        QStringLiteral("select nome, rank() over (order by nome) from tst.pessoa order by id"),
        "Ana|2\n0042|1\nAna|2");
    row("SUM over a partition",
        QStringLiteral(
            "select id, sum(saldo) over (partition by nome) from tst.pessoa order by id"),
        "1|10\n2|NULL\n3|10");
    row("running SUM",
        QStringLiteral("select id, sum(id) over (order by id) from tst.pessoa order "
                       "by id"),
        "1|1\n2|3\n3|6");
    row("LAG with a default",
        QStringLiteral("select id, lag(id, 1, 0) over (order by id) from tst.pessoa order by id"),
        "1|0\n2|1\n3|2");
    row("ranking without an order", QStringLiteral("select row_number() over () from dual"),
        "ORA-30485: missing ORDER BY expression in the window specification");
    row("analytic function in HAVING",
        QStringLiteral("select nome from tst.pessoa group by nome having rank() over (order by "
                       "nome) = 1"),
        "ORA-30483");
    row("analytic function in a group function",
        QStringLiteral("select sum(row_number() over (order by id)) from tst.pessoa"), "ORA-30483");
    row("WITH naming two columns alike",
        QStringLiteral("with a (x, x) as (select 1, 2 from dual) select * from a"),
        "ORA-00957: duplicate column name");
    row("analytic function in WHERE",
        QStringLiteral("select id from tst.pessoa where row_number() over (order by id) = 1"),
        "ORA-30483");
    row("RAISE_APPLICATION_ERROR",
        QStringLiteral("begin raise_application_error(-20010, 'Lote bloqueado'); end;"),
        "ORA-20010: Lote bloqueado");
    row("RAISE_APPLICATION_ERROR out of range",
        QStringLiteral("begin raise_application_error(-1, 'x'); end;"), "ORA-21000");
}

// A ROWS frame counts rows around the current one, a RANGE frame values of the one ORDER BY key
// (ORA-30486 with more) and takes the current row's peers; a frame needs an ORDER BY (ORA-30485),
// and ranking functions take none.
void OracleRulesTest::windowFrames_data()
{
    columns();
    row("rows from the first",
        QStringLiteral("select id, sum(id) over (order by id rows unbounded preceding) from "
                       "tst.pessoa order by id"),
        "1|1\n2|3\n3|6");
    row("rows around the current one",
        QStringLiteral("select id, sum(id) over (order by id rows between 1 preceding and 1 "
                       "following) from tst.pessoa order by id"),
        "1|3\n2|6\n3|5");
    row("range takes the peers",
        QStringLiteral("select id, count(id) over (order by nome range unbounded preceding) from "
                       "tst.pessoa order by id"),
        "1|3\n2|1\n3|3");
    row("range of key values",
        QStringLiteral("select id, sum(id) over (order by id range between 1 preceding and "
                       "current row) from tst.pessoa order by id"),
        "1|1\n2|3\n3|5");
    row("whole partition",
        QStringLiteral("select id, last_value(id) over (order by id rows between unbounded "
                       "preceding and unbounded following) from tst.pessoa order by id"),
        "1|3\n2|3\n3|3");
    row("frame without an order",
        QStringLiteral("select sum(id) over (rows unbounded preceding) from tst.pessoa"),
        "ORA-30485: missing ORDER BY expression in the window specification");
    row("ranking function with a frame",
        QStringLiteral("select row_number() over (order by id rows unbounded preceding) from "
                       "tst.pessoa"),
        "ORA-00907: missing right parenthesis");
    row("range offset over two keys",
        QStringLiteral("select sum(id) over (order by id, nome range 1 preceding) from tst.pessoa"),
        "ORA-30486: invalid window aggregation group in the window specification");
    row("range offset over dates",
        QStringLiteral("select sum(id) over (order by nascimento range 7 preceding) from "
                       "tst.pessoa"),
        "ORA-00900: invalid SQL statement: a RANGE offset over a key that is no number is not "
        "supported by the stand-in");
}

// LISTAGG ... OVER (PARTITION BY ...) lists each row's partition, its window a partition only;
// LISTAGG (DISTINCT ...) lists each value once.
void OracleRulesTest::listaggOverPartitionsAndDistinct_data()
{
    columns();
    row("over a partition",
        QStringLiteral("select id, listagg(id, ',') within group (order by id desc) over "
                       "(partition by nome) from tst.pessoa order by id"),
        "1|3,1\n2|2\n3|3,1");
    row("distinct values",
        QStringLiteral("select listagg(distinct nome, ',') within group (order by nome) from "
                       "tst.pessoa"),
        "0042,Ana");
    row("distinct values over the whole set",
        QStringLiteral("select id, listagg(distinct nome, '-') within group (order by nome) over "
                       "() from tst.pessoa order by id"),
        "1|0042-Ana\n2|0042-Ana\n3|0042-Ana");
    row("an order in its window",
        QStringLiteral("select listagg(nome) within group (order by nome) over (order by id) "
                       "from tst.pessoa"),
        "ORA-00907: missing right parenthesis");
    row("over a partition in WHERE",
        QStringLiteral("select id from tst.pessoa where listagg(nome) within group (order by nome) "
                       "over () = 'x'"),
        "ORA-30483");
}

// x op ANY (...) holds when one value compares true, x op ALL (...) when every value does (an
// empty set included); (a, b) IN (SELECT x, y ...) and IN ((1, 2), ...) compare rows, each set as
// wide as the row; IW is the ISO week.
void OracleRulesTest::comparisonsWithSetsAndRows_data()
{
    columns();
    row("greater than any",
        QStringLiteral("select id from tst.pessoa where id > any (select id "
                       "from tst.uf) order by id"),
        "2\n3");
    row("greater than all",
        QStringLiteral("select id from tst.pessoa where id >= all (select id "
                       "from tst.uf)"),
        "3");
    row("all of an empty set",
        QStringLiteral("select count(*) from tst.pessoa where id > all (select id from tst.uf "
                       "where id > 9)"),
        "3");
    row("all over a NULL",
        QStringLiteral("select count(*) from tst.pessoa where saldo > all "
                       "(select saldo from tst.pessoa)"),
        "0");
    row("equal to any of a list",
        QStringLiteral("select id from tst.pessoa where id = any (1, 3) order by id"), "1\n3");
    row("row value in a sub-query",
        QStringLiteral("select id from tst.pessoa where (id, cidade_id) in (select id, id from "
                       "tst.uf) order by id"),
        "1\n3");
    row("row value against a wider sub-query",
        QStringLiteral("select id from tst.pessoa where (id, nome) in (select id, sigla, id from "
                       "tst.uf)"),
        "ORA-00913: too many values");
    row("row value in a list of sets",
        QStringLiteral("select id from tst.pessoa where (id, nome) in ((1, 'Ana'), (2, '0042'), "
                       "(3, 'Bia')) order by id"),
        "1\n2");
    row("sets converted as each value compares",
        QStringLiteral("select id from tst.pessoa where (id, nome) in (('3', 'Ana'))"), "3");
    row("row value not in a set holding NULL",
        QStringLiteral("select id from tst.pessoa where (id, saldo) not in ((null, 10.5))"), "3");
    row("set that is no set",
        QStringLiteral("select id from tst.pessoa where (id, nome) in ((1, 'Ana'), 2)"),
        "ORA-00920: invalid relational operator");
    row("set wider than the row",
        QStringLiteral("select id from tst.pessoa where (id, nome) in ((1, 'Ana', 3))"),
        "ORA-00913: too many values");
    row("set narrower than the row",
        QStringLiteral("select id from tst.pessoa where (id, nome, saldo) in ((1, 'Ana'))"),
        "ORA-00947: not enough values");
    row("ISO week and its year",
        QStringLiteral("select to_char(DATE '2021-01-03', 'IW IYYY') || ' ' || to_char(DATE "
                       "'2024-12-30', 'IW IYYY') from dual"),
        "53 2020 01 2025");
}

// FULL JOIN ... USING keeps the rows of both sides; its column is the one side's value or, where
// that side has no row, the other's.
void OracleRulesTest::fullJoinUsing_data()
{
    columns();
    row("rows of both sides",
        QStringLiteral("select id, p.nome, u.sigla from tst.pessoa p full join tst.uf u using (id) "
                       "order by id"),
        "1|Ana|SP\n2|0042|NULL\n3|Ana|07");
    row("a row of the right side only",
        QStringLiteral("select id, nome from (select id, nome from tst.pessoa where id < 3) full "
                       "join (select id from tst.uf) using (id) order by id"),
        "1|Ana\n2|0042\n3|NULL");
    row("star lists the column once",
        QStringLiteral("select * from (select id from tst.pessoa where id = 2) full join (select "
                       "id, sigla from tst.uf) using (id) order by id"),
        "1|SP\n2|NULL\n3|07");
    row("a third source joined to the merged column",
        QStringLiteral("select count(*) from (select id from tst.pessoa where id = 2) full join "
                       "(select id from tst.uf where id = 1) using (id) join tst.pessoa using "
                       "(id)"),
        "2");
    row("qualified column",
        QStringLiteral("select p.id from tst.pessoa p full join tst.uf u "
                       "using (id)"),
        "ORA-25154: column part of USING clause cannot have qualifier");
}

// Text literals are CHAR values, compared blank-padded: trailing blanks do not count.
void OracleRulesTest::textLiteralsCompareBlankPadded_data()
{
    columns();
    row("trailing blanks", QStringLiteral("select 1 from dual where 'a' = 'a  '"), "1");
    row("leading blanks count", QStringLiteral("select 1 from dual where 'a' = ' a'"), "");
}

// NUMBER compares and sorts as exact decimal, also past the 15 digits of a REAL; a column of
// the stand-in keeps 15, so it refuses a wider value by name rather than rounding it.
void OracleRulesTest::wideNumbersCompareAsDecimals_data()
{
    columns();
    row("a third below a half", QStringLiteral("select 1 from dual where 1/3 < 0.5"), "1");
    row("column against a third", QStringLiteral("select id from tst.pessoa where saldo < 1/3"),
        "3");
    row("group sum against a third",
        QStringLiteral("select nome from tst.pessoa group by nome having sum(saldo) > 1/3"), "Ana");
    row("column equal to a value one digit past a REAL",
        QStringLiteral("select id from tst.pessoa where id = 1 + 0.0000000000000001"), "");
    row("column equal to a converted text one digit past a REAL",
        QStringLiteral("select id from tst.pessoa where id = to_number('1.0000000000000001')"), "");
    row("column in a list with a value one digit past a REAL",
        QStringLiteral("select id from tst.pessoa where id in (1.0000000000000001, 3) order by id"),
        "3");
    row("not in a list of values wider than a REAL",
        QStringLiteral("select id from tst.pessoa where id not in (1/3, 1 + 1e-20) order by id"),
        "1\n2\n3");
    row("between wide bounds",
        QStringLiteral("select id from tst.pessoa where saldo between -1/3 and 2/3"), "");
    row("not between wide bounds",
        QStringLiteral(
            "select id from tst.pessoa where saldo not between -1/3 and 2/3 order by id"),
        "1\n3");
    row("ordered by values wider than a REAL",
        QStringLiteral("select id from tst.pessoa order by saldo / 3, id"), "3\n1\n2");
    row("ordered by a select-list value wider than a REAL, descending",
        QStringLiteral("select id, saldo / 3 q from tst.pessoa order by q desc"),
        "2|NULL\n1|3.5\n3|-.1666666666666666666666666666666667");
    row("greatest and least of values wider than a REAL",
        QStringLiteral("select max(saldo / 3) || ' ' || min(saldo / 3) from tst.pessoa"),
        "3.5 -.1666666666666666666666666666666667");
    row("greatest of a value wider than a REAL and a REAL",
        QStringLiteral("select greatest(1/3, 0.5) * 2 from dual"), "1");
    row("least of a value wider than a REAL and a REAL",
        QStringLiteral("select trunc(least(1/3, 0.5) * 3) from dual"), "0");
    row("decode of a column against a value one digit past a REAL",
        QStringLiteral("select decode(saldo, 10.5000000000000001, 'same', 'other') from "
                       "tst.pessoa where id = 1"),
        "other");
    row("simple case of a column against a value one digit past a REAL",
        QStringLiteral("select case saldo when 10.5000000000000001 then 'same' else 'other' end "
                       "from tst.pessoa where id = 1"),
        "other");
    row("a REAL above any of a list with a value wider than a REAL",
        QStringLiteral("select 'yes' from dual where 0.5 > any (1/3, 2)"), "yes");
    row("a value wider than a REAL below all of a query",
        QStringLiteral("select 'yes' from dual where 1/3 < all (select saldo * 2 from "
                       "tst.pessoa where saldo > 0)"),
        "yes");
    row("ranked over values wider than a REAL",
        QStringLiteral("select id, rank() over (order by saldo / 3) from tst.pessoa order by id"),
        "1|2\n2|3\n3|1");
    row("compound ordered by values wider than a REAL",
        QStringLiteral("select saldo / 3 q from tst.pessoa where id = 1 union all "
                       "select saldo / 3 from tst.pessoa where id = 3 order by 1"),
        "-.1666666666666666666666666666666667\n3.5");
    row("ordered by a derived table's values wider than a REAL",
        QStringLiteral("select id from (select id, saldo / 3 q from tst.pessoa) order by q"),
        "3\n1\n2");
    row("derived table's value wider than a REAL against a REAL",
        QStringLiteral("select id from (select id, saldo / 3 q from tst.pessoa) where q < 0.5"),
        "3");
    row("value wider than a REAL through two derived tables, ordered",
        QStringLiteral("select id from (select id, q from (select id, saldo / 3 q from "
                       "tst.pessoa)) order by q"),
        "3\n1\n2");
    row("derived table's value wider than a REAL, ordered by its select-list name",
        QStringLiteral("select id, q from (select id, saldo / 3 q from tst.pessoa) order by q"),
        "3|-.1666666666666666666666666666666667\n1|3.5\n2|NULL");
    row("derived table's value wider than a REAL, ordered by its position",
        QStringLiteral("select q, id from (select id, saldo / 3 q from tst.pessoa) order by 1"),
        "-.1666666666666666666666666666666667|3\n3.5|1\nNULL|2");
    row("value wider than a REAL through two derived tables by *, against a REAL",
        QStringLiteral("select id from (select * from (select id, saldo / 3 q from tst.pessoa)) "
                       "where q < 0.5"),
        "3");
    row("a REAL above all of a query's values wider than a REAL",
        QStringLiteral("select 'yes' from dual where 0.5 > all (select 1/3 from dual)"), "yes");
    row("a REAL above a scalar query's value wider than a REAL",
        QStringLiteral("select 'yes' from dual where 0.5 > (select 1/3 from dual)"), "yes");
    row("wide value into a column",
        QStringLiteral("update tst.pessoa set saldo = 1/3 where id = 1"),
        "ORA-00900: invalid SQL statement: a NUMBER of more than 15 significant digits in a "
        "column is not supported by the stand-in");
    row("wide text into a column",
        QStringLiteral("insert into tst.pessoa (id, saldo) values (9, '12345678901234567890.5')"),
        "ORA-00900: invalid SQL statement: a NUMBER of more than 15");
    row("wide value into a column by INSERT ... SELECT",
        QStringLiteral("insert into tst.pessoa (id, saldo) select 9, 2/3 from dual"),
        "ORA-00900: invalid SQL statement: a NUMBER of more than 15");
    row("value a column keeps", QStringLiteral("update tst.pessoa set saldo = 1/4 where id = 1"),
        "");
    row("negated derived table's value against a decimal",
        QStringLiteral("select id from (select id, saldo / 3 q from tst.pessoa) "
                       "where -q = 0.1666666666666666666666666666666667"),
        "3");
    row("absolute derived table's value against a decimal",
        QStringLiteral("select id from (select id, saldo / 3 q from tst.pessoa) "
                       "where abs(q) = 0.1666666666666666666666666666666667"),
        "3");
    row("absolute value wider than a REAL", QStringLiteral("select abs(-1/3) from dual"),
        ".3333333333333333333333333333333333");
    row("negated literal wider than a REAL",
        QStringLiteral("select -12345678901234567890.5 from dual"), "-12345678901234567890.5");
    row("derived table's value through NVL against a REAL",
        QStringLiteral("select id from (select id, saldo / 3 q from tst.pessoa) "
                       "where nvl(q, 0) < -0.1666666666666666 order by id"),
        "3");
    row("RANGE offset over values wider than a REAL",
        QStringLiteral("select sum(id) over (order by saldo / 3 range between 1 preceding and "
                       "current row) from tst.pessoa"),
        "ORA-00900: invalid SQL statement: a RANGE offset over a NUMBER wider than 15 digits is "
        "not supported by the stand-in");
    row("RANGE offset over a column",
        QStringLiteral("select id, sum(id) over (order by id range between 1 preceding and "
                       "current row) from tst.pessoa order by id"),
        "1|1\n2|3\n3|5");
    row("compound with two columns of one name ordered by values wider than a REAL",
        QStringLiteral("select saldo / 3 q, id q from tst.pessoa where id = 1 union all "
                       "select saldo / 3, id from tst.pessoa where id = 3 order by 1"),
        "ORA-00900: invalid SQL statement: ordering a compound query with two columns of one "
        "name by a NUMBER wider than 15 digits is not supported by the stand-in");
    row("literal of 34 significant digits",
        QStringLiteral("select 1234567890123456789012345678901234 + 0 from dual"),
        "1234567890123456789012345678901234");
    row("literal past 34 digits whose tail is zeros",
        QStringLiteral("select 123456789012345678901234567890123400 from dual"),
        "123456789012345678901234567890123400");
    row("literal past 34 significant digits",
        QStringLiteral("select 123456789012345678901234567890123456 from dual"),
        "ORA-00900: invalid SQL statement: a number of more than 34 significant digits is not "
        "supported by the stand-in");
    row("converted text past 34 significant digits",
        QStringLiteral("select to_number('1.23456789012345678901234567890123456') from dual"),
        "ORA-00900: invalid SQL statement: a number of more than 34");
    row("text compared with a number past 34 significant digits",
        QStringLiteral("select 1 from dual where 1 = '1.00000000000000000000000000000000001'"),
        "ORA-00900: invalid SQL statement: a number of more than 34");
}

QTEST_GUILESS_MAIN(OracleRulesTest)
#include "tst_oraclerules.moc"
