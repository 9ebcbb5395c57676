#include "MemoryDatabase.h"
#include "TestCatalog.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The helper functions translations call, checked against what Oracle returns.
class RuntimeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void numberModels_data();
    void numberModels();
    void dateModels_data();
    void dateModels();
    void namesInTheDateLanguage_data();
    void namesInTheDateLanguage();
    void expressions_data();
    void expressions();
    void numbersAreExactDecimal_data();
    void numbersAreExactDecimal();
    void textAndDateFunctions_data();
    void textAndDateFunctions();
    void likePatterns_data();
    void likePatterns();
    void hostileInputGivesNullOrError_data();
    void hostileInputGivesNullOrError();

private:
    QString single(const QString &oracle, const QVariantMap &binds = {});

    TestCatalog m_catalog;
    std::unique_ptr<MemoryDatabase> m_db;
};

void RuntimeTest::initTestCase()
{
    m_db = std::make_unique<MemoryDatabase>(m_catalog);
}

// The one value a query gives, or the error it raised.
QString RuntimeTest::single(const QString &oracle, const QVariantMap &binds)
{
    try {
        const QStringList rows = m_db->query(oracle, binds);
        return rows.size() == 1 ? rows[0] : rows.join(u'\n').prepend(QLatin1String("rows: "));
    } catch (const std::exception &error) {
        return QLatin1String("error: ") + QString::fromUtf8(error.what());
    }
}

void RuntimeTest::numberModels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("text");

    const auto row = [](const char *name, double value, const char *model, const char *text) {
        QTest::newRow(name) << value << QString::fromLatin1(model) << QString::fromLatin1(text);
    };
    row("two decimals", 5, "FM9999.00", "5.00");
    row("no leading zero below one", 0.5, "FM9999.00", ".50");
    row("negative below one", -0.5, "FM9999.00", "-.50");
    row("zero", 0, "FM9999.00", ".00");
    row("rounds half away from zero", 2.345, "FM9999.00", "2.35");
    row("rounds negatives away from zero", -2.345, "FM9999.00", "-2.35");
    row("decimal halves are exact", 1.005, "FM9999.00", "1.01");
    row("largest that fits", 9999.994, "FM9999.00", "9999.99");
    row("rounding overflows", 9999.995, "FM9999.00", "########");
    row("overflow", 10000, "FM9999.00", "########");
    row("padded without FM", 12.3, "9999.00", "   12.30");
    row("negative padded without FM", -12.3, "9999.00", "  -12.30");
    row("group separators", 1234567, "FM9,999,999", "1,234,567");
    row("leading zeros", 42, "000099", " 000042");
    row("integer model", 5, "FM999", "5");
    row("zero with an integer model", 0, "999", "   0");
    row("FM drops trailing nines", 1.5, "FM999.99", "1.5");
    row("FM keeps the point", 1, "FM999.99", "1.");
    row("trailing minus", -5, "999MI", "  5-");
    row("leading sign", 5, "S999", "  +5");
    row("dollar", 3.5, "FM$99.00", "$3.50");
}

void RuntimeTest::numberModels()
{
    QFETCH(double, value);
    QFETCH(QString, model);
    QFETCH(QString, text);
    QCOMPARE(single(QStringLiteral("select to_char(:v, :m) from dual"),
                    {{u"v"_s, value}, {u"m"_s, model}}),
             text);
}

void RuntimeTest::dateModels_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("text");

    QTest::newRow("module's model") << u"DD/MM/YYYY HH24:MI:SS"_s << u"17/05/1990 08:30:05"_s;
    QTest::newRow("lower-case model") << u"dd/mm/yyyy hh24:mi:ss"_s << u"17/05/1990 08:30:05"_s;
    QTest::newRow("month and day names") << u"Dy, DD Mon YYYY"_s << u"Thu, 17 May 1990"_s;
    QTest::newRow("padded names") << u"DAY,MONTH,"_s << u"THURSDAY ,MAY      ,"_s;
    QTest::newRow("fill mode") << u"FMDay, DD Month"_s << u"Thursday, 17 May"_s;
    QTest::newRow("twelve-hour clock") << u"HH:MI AM"_s << u"08:30 AM"_s;
    QTest::newRow("quoted text") << u"\"Dia\" DD"_s << u"Dia 17"_s;
    QTest::newRow("quarter, day of year, seconds") << u"Q DDD SSSSS"_s << u"2 137 30605"_s;
    QTest::newRow("two-digit year") << u"YY-MM"_s << u"90-05"_s;
}

void RuntimeTest::dateModels()
{
    QFETCH(QString, model);
    QFETCH(QString, text);
    QCOMPARE(single(QStringLiteral("select to_char(to_date('17/05/1990 08:30:05'), :m) from dual"),
                    {{u"m"_s, model}}),
             text);
}

// TO_CHAR and TO_DATE name months and days in NLS_DATE_LANGUAGE, which their NLS parameter
// sets for the call; MONTH and DAY pad to the language's longest name.
void RuntimeTest::namesInTheDateLanguage_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("value");

    const auto row = [](const char *name, const char *expression, const char *value) {
        QTest::newRow(name) << QString::fromUtf8(expression) << QString::fromUtf8(value);
    };
    row("abbreviations in Portuguese",
        "to_char(DATE '1990-05-17', 'Dy, DD Mon YYYY', 'NLS_DATE_LANGUAGE = ''BRAZILIAN "
        "PORTUGUESE''')",
        "Qui, 17 Mai 1990");
    row("padded names in Portuguese",
        "to_char(DATE '1990-05-17', 'DAY,MONTH,', 'nls_date_language=portuguese')",
        "QUINTA-FEIRA ,MAIO     ,");
    row("accented names in Portuguese",
        "to_char(DATE '2024-03-05', 'FMDay Month', 'NLS_DATE_LANGUAGE = PORTUGUESE') || ' ' || "
        "to_char(DATE '2024-03-09', 'DY', 'NLS_DATE_LANGUAGE = PORTUGUESE')",
        "Terça-Feira Março SÁB");
    row("English by the parameter",
        "to_char(DATE '2024-03-05', 'DY MON', 'NLS_DATE_LANGUAGE = AMERICAN')", "TUE MAR");
    row("Portuguese month read",
        "to_date('05 fev 2024', 'DD MON YYYY', 'NLS_DATE_LANGUAGE = PORTUGUESE')",
        "2024-02-05 00:00:00");
    row("English month in Portuguese",
        "to_date('05 feb 2024', 'DD MON YYYY', 'NLS_DATE_LANGUAGE = PORTUGUESE')",
        "error: ORA-01843: not a valid month");
    row("not an NLS parameter", "to_char(DATE '2024-03-05', 'DY', 'NLS_DATA = X')",
        "error: ORA-12702: invalid NLS parameter string used in SQL function");
    row("a language the stand-in does not carry",
        "to_char(DATE '2024-03-05', 'DY', 'NLS_DATE_LANGUAGE = FRENCH')",
        "error: ORA-00900: invalid SQL statement: NLS_DATE_LANGUAGE FRENCH is not supported by "
        "the stand-in");
}

void RuntimeTest::namesInTheDateLanguage()
{
    QFETCH(QString, expression);
    QFETCH(QString, value);
    QCOMPARE(single(u"select "_s + expression + u" from dual"_s), value);
}

void RuntimeTest::expressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("value");

    const auto row = [](const char *name, const char *expression, const char *value) {
        QTest::newRow(name) << QString::fromUtf8(expression) << QString::fromUtf8(value);
    };
    row("number as text", "'' || 0.5 || ' ' || -0.5 || ' ' || 1e20 || ' ' || 1/3",
        ".5 -.5 100000000000000000000 .3333333333333333333333333333333333");
    row("huge number as text", "'' || 1e50", "1.0E+50");
    row("tiny number as text", "'' || 1e-50", "1.0E-50");
    row("to_date with a model", "to_date('2024-02-29 23:10', 'YYYY-MM-DD HH24:MI')",
        "2024-02-29 23:10:00");
    row("to_date with month names", "to_date('5 feb 24', 'DD MON RR')", "2024-02-05 00:00:00");
    row("to_date of a short text", "to_date('01/02/2024')", "2024-02-01 00:00:00");
    row("leap day plus a day and a half", "to_date('28/02/2024 12:00:00') + 1.5",
        "2024-03-01 00:00:00");
    row("number plus date", "2 + to_date('28/02/2023')", "2023-03-02 00:00:00");
    row("trunc to the year and quarter",
        "trunc(to_date('17/05/1990'), 'YYYY') || ' ' || trunc(to_date('17/05/1990'), 'Q')",
        "01/01/1990 00:00:00 01/04/1990 00:00:00");
    row("round a date to the day", "round(to_date('17/05/1990 12:00:00'))", "1990-05-18 00:00:00");
    row("trunc and round numbers",
        "trunc(15.79, 1) || ' ' || round(15.75, 1) || ' ' || round(-2.5) || ' ' || trunc(-2.5) || "
        "' ' || round(1234.5, -2)",
        "15.7 15.8 -3 -2 1200");
    row("add_months keeps the last day",
        "add_months(to_date('31/01/2024'), 1) || ' ' || "
        "add_months(to_date('29/02/2024'), 12)",
        "29/02/2024 00:00:00 28/02/2025 00:00:00");
    row("last_day", "last_day(to_date('10/02/2023 10:00:00'))", "2023-02-28 10:00:00");
    row("instr forwards and backwards",
        "instr('abcabc', 'bc') || instr('abcabc', 'bc', 3) || instr('abcabc', 'bc', -1) || "
        "instr('aaa', 'aa', 1, 2) || instr('abc', 'x')",
        "25520");
    row("lpad and rpad",
        "lpad('7', 3, '0') || rpad('ab', 5, 'xy') || lpad('abcdef', 3) || nvl(lpad('a', 0), '-')",
        "007abxyxabc-");
    row("trim, ltrim, rtrim",
        "'[' || trim('  a b  ') || ltrim('xxaxx', 'x') || rtrim('xxaxx', 'x') || ']'",
        "[a baxxxxa]");
    row("trim to nothing is NULL", "nvl(trim('   '), 'null')", "null");
    row("replace", "replace('a-b-c', '-') || replace('a-b', '-', '+') || replace('ab', null, 'x')",
        "abca+bab");
    row("initcap", "initcap('são PAULO-sp')", "São Paulo-Sp");
    row("length counts characters", "length('ção') || length(12.50)", "34");
    row("chr and ascii", "chr(65) || ascii('B')", "A66");
    row("mod, sign, floor, ceil, power, abs",
        "mod(11, 4) || mod(-11, 4) || mod(5, 0) || mod(7.5, 2) || sign(-3) || floor(-1.5) || "
        "ceil(1.2) || power(2, 10) || abs(-4)",
        "3-351.5-1-2210244");
    row("greatest, least, coalesce, nullif, nvl2",
        "greatest(1, 3, 2) || least('b', 'a') || coalesce(null, null, 'c') || nvl(nullif(1, 1), 0) "
        "|| nvl2(null, 'x', 'y')",
        "3ac0y");
    row("count distinct and avg",
        "(select count(distinct x) || '/' || avg(x) from (select 1 x "
        "from dual union all select 1 from dual union all select 4 from dual))",
        "2/2");
    row("date literal", "DATE '2024-01-31' + 1", "2024-02-01 00:00:00");
    row("months of dates compare",
        "case when to_date('01/02/2024') > to_date('31/01/2024') "
        "then 'later' end",
        "later");
}

void RuntimeTest::expressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, value);
    QCOMPARE(single(QStringLiteral("select ") + expression + QLatin1String(" from dual")), value);
}

// NUMBER is decimal: each result is the one Oracle documents for its NUMBER arithmetic (exact
// sums and products, ROUND half away from zero, MOD with the dividend's sign, magnitudes below
// 1E126). The stand-in keeps 34 significant digits where Oracle keeps 38 to 40.
void RuntimeTest::numbersAreExactDecimal_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("value");

    const auto row = [](const char *name, const char *expression, const char *value) {
        QTest::newRow(name) << QString::fromUtf8(expression) << QString::fromUtf8(value);
    };
    row("sum of tenths", "0.1 + 0.2", "0.3");
    row("sum of tenths is equal to its literal",
        "case when 0.1 + 0.2 = 0.3 then 'equal' else 'different' end", "equal");
    row("half rounds away from zero", "round(1.005, 2)", "1.01");
    row("negative half rounds away from zero", "round(-2.5)", "-3");
    row("rounding to tens", "round(1234.5678, -2)", "1200");
    row("product truncated", "trunc(1.15 * 100)", "115");
    row("negative truncation", "trunc(-2.7)", "-2");
    row("product of decimals", "1.1 * 1.1", "1.21");
    row("difference of decimals", "1 - 0.9", "0.1");
    row("many tenths summed",
        "(select sum(v) from (select 0.1 v from dual union all select 0.1 from dual union all "
        "select 0.1 from dual union all select 0.1 from dual union all select 0.1 from dual union "
        "all select 0.1 from dual union all select 0.1 from dual union all select 0.1 from dual "
        "union all select 0.1 from dual union all select 0.1 from dual))",
        "1");
    row("average of integers",
        "(select avg(v) from (select 1 v from dual union all select 2 "
        "from dual))",
        "1.5");
    row("past 2^63 by addition", "9223372036854775807 + 1", "9223372036854775808");
    row("past 2^63 by product", "99999999999999999999 * 10", "999999999999999999990");
    row("wide literal kept", "12345678901234567890123 + 0", "12345678901234567890123");
    row("power past 2^63", "power(2, 64)", "18446744073709551616");
    row("division to the stand-in's digits", "1/3", ".3333333333333333333333333333333333");
    row("division of decimals", "0.3 / 0.1", "3");
    row("mod keeps the dividend's sign", "mod(-11, 4)", "-3");
    row("mod of decimals", "mod(5.5, 2)", "1.5");
    row("floor and ceil of decimals", "floor(-0.5) || ' ' || ceil(0.1)", "-1 1");
    row("text read as decimal", "to_number('12.345') * 1000", "12345");
    row("beyond NUMBER's range", "1e125 * 100", "error: ORA-01426: numeric overflow");
    row("at NUMBER's range by product", "1e125 * 10", "error: ORA-01426: numeric overflow");
    row("at NUMBER's range by sum", "9.9e125 + 1e124", "error: ORA-01426: numeric overflow");
    row("negative at NUMBER's range", "-1e125 * 10", "error: ORA-01426: numeric overflow");
    row("just below NUMBER's range", "case when 9.99e124 * 10 > 9.98e125 then 'kept' end", "kept");
    row("division by zero", "0.5 / 0", "error: ORA-01476: divisor is equal to zero");
    row("not a number", "to_number('1,5x')", "error: ORA-01722: invalid number");
}

void RuntimeTest::numbersAreExactDecimal()
{
    QFETCH(QString, expression);
    QFETCH(QString, value);
    QCOMPARE(single(QStringLiteral("select ") + expression + QLatin1String(" from dual")), value);
}

// Oracle's documented results of TRANSLATE, TRIM ... FROM, the REGEXP_ functions, EXTRACT,
// MONTHS_BETWEEN, NEXT_DAY and CAST.
void RuntimeTest::textAndDateFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("value");

    const auto row = [](const char *name, const char *expression, const char *value) {
        QTest::newRow(name) << QString::fromUtf8(expression) << QString::fromUtf8(value);
    };
    row("ASCII upper case", "upper('picanha 2x')", "PICANHA 2X");
    row("ASCII lower case", "lower('PICANHA 2X')", "picanha 2x");
    row("upper case of accented letters", "upper('câmara')", "CÂMARA");
    row("upper case of a number is its text", "upper(10.5)", "10.5");
    row("upper case of the empty text is NULL", "nvl(upper(''), 'NULL')", "NULL");
    row("translate drops what has no counterpart",
        "translate('SQL*Plus User''s Guide', ' */''', '___')", "SQL_Plus_Users_Guide");
    row("trim leading zeros", "trim(leading '0' from '0009872340')", "9872340");
    row("trim trailing", "trim(trailing 'x' from 'axx')", "a");
    row("trim both by default", "trim('*' from '**a**')", "a");
    row("trim set of two", "trim(both 'ab' from 'abc')",
        "error: ORA-30001: trim set should have only one character");
    row("regexp_substr", "regexp_substr('500 Oracle Parkway, Redwood Shores, CA', ',[^,]+,')",
        ", Redwood Shores,");
    row("regexp_replace", "regexp_replace('500   Oracle     Parkway', '( ){2,}', ' ')",
        "500 Oracle Parkway");
    row("regexp_replace with groups",
        "regexp_replace('2024-01-31', '([0-9]+)-([0-9]+)-([0-9]+)', '\\3/\\2/\\1')", "31/01/2024");
    row("regexp_replace back-references have one digit",
        "regexp_replace('abcdefghij', '(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)', '\\10')", "a0");
    row("regexp_replace puts a group's text in as it is",
        "regexp_replace('x\\1', '(x)(.*)', '\\2\\1')", "\\1x");
    row("regexp_replace of a text longer than a VARCHAR2 that does not grow",
        "length(regexp_replace(rpad('a', 32767, 'a') || 'bb', 'b', 'c'))", "32769");
    row("regexp_instr of the second word", "regexp_instr('500 Oracle Parkway', '[^ ]+', 1, 2)",
        "5");
    row("regexp_count", "regexp_count('123123123', '123')", "3");
    row("regexp_like as a condition",
        "(select count(*) from dual where regexp_like('Steven', '^Ste(v|ph)en$'))", "1");
    // FETCH FIRST keeps SQLite from moving the condition into each branch, where the pattern and
    // the flags would be constants.
    row("regexp_like with each row's pattern",
        "(select count(*) from (select p from (select 'ab' p from dual union all select 'cd' from "
        "dual union all select 'ab' from dual) fetch first 3 rows only) where regexp_like('xcdx', "
        "p))",
        "1");
    row("regexp_like with each row's flags",
        "(select listagg(f) within group (order by f) from (select f from (select 'c' f from dual "
        "union all select 'i' from dual) fetch first 2 rows only) where regexp_like('A', 'a', f))",
        "i");
    row("extract year and month",
        "extract(year from DATE '1998-03-07') * 100 + extract(month from DATE '1998-03-07')",
        "199803");
    row("months between by a 31-day month",
        "months_between(to_date('02-02-1995', 'MM-DD-YYYY'), to_date('01-01-1995', "
        "'MM-DD-YYYY'))",
        "1.032258064516129032258064516129032");
    row("months between last days", "months_between(DATE '2024-02-29', DATE '2024-01-31')", "1");
    row("next Tuesday", "next_day(DATE '2009-10-15', 'TUESDAY')", "2009-10-20 00:00:00");
    row("next Tuesday in Portuguese", "next_day(DATE '2009-10-15', 'terça-feira')",
        "2009-10-20 00:00:00");
    row("cast text to number", "cast('12.5' as number) + 1", "13.5");
    row("cast to integer rounds", "cast(1.5 as integer)", "2");
    row("cast number to text", "cast(12 as varchar2(10)) || 'x'", "12x");
}

void RuntimeTest::textAndDateFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QString, value);
    QCOMPARE(single(QStringLiteral("select ") + expression + QLatin1String(" from dual")), value);
}

void RuntimeTest::likePatterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");

    QTest::newRow("prefix") << u"*BDE*x"_s << u"*BDE*%"_s << true;
    QTest::newRow("prefix in other case") << u"*bde*x"_s << u"*BDE*%"_s << false;
    QTest::newRow("any one character") << u"abc"_s << u"a_c"_s << true;
    QTest::newRow("one character is not none") << u"ac"_s << u"a_c"_s << false;
    QTest::newRow("accented letters") << u"São Paulo"_s << u"%ã%"_s << true;
    QTest::newRow("percent at both ends") << u"xxabcxx"_s << u"%abc%"_s << true;
    QTest::newRow("many percents without a match")
        << QString(200, u'a') + u'b' << QStringLiteral("%a%a%a%a%a%a%a%a%a%a%a%c") << false;
    QTest::newRow("many percents with a match")
        << QString(200, u'a') + u'c' << QStringLiteral("%a%a%a%a%a%a%a%a%a%a%a%c") << true;
    QTest::newRow("empty pattern is NULL") << u"abc"_s << u""_s << false;
    QTest::newRow("ASCII: a percent backs off to a later match")
        << u"001000150"_s << u"%0015%"_s << true;
    QTest::newRow("ASCII: the pattern longer than the text") << u"0010"_s << u"0010_"_s << false;
    QTest::newRow("ASCII: a percent in the middle") << u"PICANHA BOVINA"_s << u"PIC%INA"_s << true;
    QTest::newRow("ASCII pattern, an accented text: one character is one")
        << u"CÂMARA"_s << u"C_MARA"_s << true;
    QTest::newRow("ASCII text, an accented pattern") << u"CAMARA"_s << u"CÂ%"_s << false;
    QTest::newRow("a number meets LIKE as its text") << u"10.5"_s << u"10._"_s << true;
}

void RuntimeTest::likePatterns()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(single(QStringLiteral("select count(*) from dual where :t like :p"),
                    {{u"t"_s, text}, {u"p"_s, pattern}}),
             QLatin1String(matches ? "1" : "0"));
}

void RuntimeTest::hostileInputGivesNullOrError_data()
{
    QTest::addColumn<QString>("expression");

    QTest::newRow("text that is neither date nor number") << u"trunc('2024-13-45 99:99:99')"_s;
    QTest::newRow("huge substring position") << u"substr('abc', 1e300, -1e300)"_s;
    QTest::newRow("huge pad") << u"lpad('a', 1e15)"_s;
    QTest::newRow("huge round places") << u"round(1.5, 1e10)"_s;
    QTest::newRow("huge months") << u"add_months(sysdate, 1e12)"_s;
    QTest::newRow("overflowing power") << u"power(10, 400)"_s;
    QTest::newRow("big integers") << u"9223372036854775807 + 1 - 9223372036854775807 * 2"_s;
    QTest::newRow("minimum integer divided") << u"(-9223372036854775807 - 1) / -1"_s;
    QTest::newRow("minimum integer modulo") << u"mod(-9223372036854775807 - 1, -1)"_s;
    QTest::newRow("bad chr") << u"chr(-5) || chr(1e12) || chr(55296)"_s;
    QTest::newRow("nulls everywhere")
        << u"to_char(null, null) || trunc(null) || substr(null, null) || instr(null, 'a') || "_s
           u"lpad(null, 2) || add_months(null, 1) || to_date(null) || (null + 1) || (null / 0)"_s;
}

// Any outcome but a crash is acceptable here; sanitizers watch the arithmetic.
void RuntimeTest::hostileInputGivesNullOrError()
{
    QFETCH(QString, expression);
    const QString result =
        single(QStringLiteral("select ") + expression + QLatin1String(" from dual"));
    QVERIFY2(!result.startsWith(QLatin1String("error: ")) ||
                 result.startsWith(QLatin1String("error: ORA-")),
             qPrintable(result));
}

QTEST_GUILESS_MAIN(RuntimeTest)
#include "tst_runtime.moc"
