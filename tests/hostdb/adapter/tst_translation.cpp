#include "MemoryDatabase.h"
#include "TestCatalog.h"

#include "hostdb/adapter/OracleAdapter.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using hostdb::ColumnType;
using hostdb::Translation;

Q_DECLARE_METATYPE(std::vector<ColumnType>)

namespace {

QString typeLetters(const std::vector<ColumnType> &types)
{
    QString letters;
    for (ColumnType type : types)
        letters += type == ColumnType::Number ? u'N'
                   : type == ColumnType::Text ? u'T'
                   : type == ColumnType::Date ? u'D'
                                              : u'?';
    return letters;
}

} // namespace

// Oracle statements translated and run on SQLite, checked against the rows Oracle gives.
class TranslationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rowsAsOracleGivesThem_data();
    void rowsAsOracleGivesThem();
    void resultNamesAndTypes_data();
    void resultNamesAndTypes();
    void statementsChangeTheDatabase_data();
    void statementsChangeTheDatabase();
    void bindNamesIgnoreCaseAndLiterals();
    void functionBasedIndexServesCaseFoldedSearches_data();
    void functionBasedIndexServesCaseFoldedSearches();
    void createIndexRefusesWhatOracleRefuses_data();
    void createIndexRefusesWhatOracleRefuses();
    void commentsSurviveTranslation();
    void sysdateIsServerLocalTime();
    void sysdateReadsTheClockGivenOncePerStatement();
    void rownumNumbersRowsOnceAcrossColumns();
    void setRoleCallsTheRoleFunctionAndIsNotCached();
    void cacheKeysOnTextAndCatalog();
    void storedNumbersConcatenateAsTheRuntimeWritesThem();
    void sqliteNamesOfTablesAndRoutines();

private:
    TestCatalog m_catalog;
    std::unique_ptr<MemoryDatabase> m_db;
};

void TranslationTest::init()
{
    m_db = std::make_unique<MemoryDatabase>(m_catalog);
    m_db->exec(QStringLiteral(
        "INSERT INTO tst__pessoa VALUES (1, 'Ana', '1990-05-17 08:30:00', 10.5, 1),"
        " (2, 'Bruno', NULL, NULL, 2), (3, 'carla', '2001-12-01 00:00:00', -0.5, 3),"
        " (4, 'Dário', '1985-01-31 23:59:59', 12345, NULL);"
        "INSERT INTO tst__cidade VALUES (1, 'São Paulo', 1), (2, 'Recife', NULL), (3, 'Curitiba', "
        "3);"
        "INSERT INTO tst__uf VALUES (1, 'SP'), (3, 'PR');"
        "INSERT INTO korva__parametro VALUES ('*BDE*A', 2), ('*bde*b', 1), ('*BDE*C', NULL),"
        " ('X*BDE*', 3), ('A_B', 4), ('AxB', 5);"));
}

void TranslationTest::cleanup()
{
    m_db.reset();
}

void TranslationTest::rowsAsOracleGivesThem_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QVariantMap>("binds");
    QTest::addColumn<QStringList>("rows");

    const QString personCity = QStringLiteral("select p.nome, c.nome cidade from tst.pessoa p, "
                                              "tst.cidade c where ");
    QTest::newRow("outer join, marker on the right")
        << personCity + QLatin1String("p.cidade_id = c.id(+) order by p.id") << QVariantMap()
        << QStringList{u"Ana|São Paulo"_s, u"Bruno|Recife"_s, u"carla|Curitiba"_s, u"Dário|NULL"_s};
    QTest::newRow("outer join, marker on the left")
        << personCity + QLatin1String("c.id (+) = p.cidade_id order by p.id") << QVariantMap()
        << QStringList{u"Ana|São Paulo"_s, u"Bruno|Recife"_s, u"carla|Curitiba"_s, u"Dário|NULL"_s};
    QTest::newRow("chain of outer joins written backwards")
        << QStringLiteral("select p.nome, u.sigla from tst.uf u, tst.cidade c, tst.pessoa p "
                          "where c.uf_id = u.id(+) and p.cidade_id = c.id(+) order by p.id")
        << QVariantMap()
        << QStringList{u"Ana|SP"_s, u"Bruno|NULL"_s, u"carla|PR"_s, u"Dário|NULL"_s};
    QTest::newRow("unmarked filter on the optional table makes it inner")
        << personCity + QLatin1String("p.cidade_id = c.id(+) and c.uf_id = 3") << QVariantMap()
        << QStringList{u"carla|Curitiba"_s};
    QTest::newRow("NVL filter on the optional table is applied after the join")
        << personCity + QLatin1String("p.cidade_id = c.id(+) and nvl(c.uf_id, 1) = 1 order by p.id")
        << QVariantMap() << QStringList{u"Ana|São Paulo"_s, u"Bruno|Recife"_s, u"Dário|NULL"_s};
    QTest::newRow("marked constant filter stays in the join")
        << personCity + QLatin1String("p.cidade_id = c.id(+) and c.uf_id(+) = 1 order by p.id")
        << QVariantMap()
        << QStringList{u"Ana|São Paulo"_s, u"Bruno|NULL"_s, u"carla|NULL"_s, u"Dário|NULL"_s};
    QTest::newRow("derived table as the preserved side")
        << QStringLiteral("select t.nome, c.nome from (select nome, cidade_id from tst.pessoa) t, "
                          "tst.cidade c where c.id(+) = t.cidade_id and t.nome <> 'Bruno' "
                          "order by t.nome")
        << QVariantMap() << QStringList{u"Ana|São Paulo"_s, u"Dário|NULL"_s, u"carla|Curitiba"_s};
    QTest::newRow("DECODE matches NULL, default taken otherwise")
        << QStringLiteral("select decode(p.cidade_id, null, 'sem', 1, 'um', 'outro') from "
                          "tst.pessoa p order by p.id")
        << QVariantMap() << QStringList{u"um"_s, u"outro"_s, u"outro"_s, u"sem"_s};
    QTest::newRow("DECODE without default gives NULL")
        << QStringLiteral(
               "select decode(p.id, 1, 'um') from tst.pessoa p where p.id < 3 order by 1")
        << QVariantMap() << QStringList{u"um"_s, u"NULL"_s};
    QTest::newRow("DECODE on an empty bind keeps rows whose column is not NULL")
        << QStringLiteral("select c.nome from tst.cidade c where c.uf_id = "
                          "decode(:u, '', c.uf_id, :u) order by c.id")
        << QVariantMap{{u"u"_s, QString()}} << QStringList{u"São Paulo"_s, u"Curitiba"_s};
    QTest::newRow("DECODE on a given bind filters by it")
        << QStringLiteral("select c.nome from tst.cidade c where c.uf_id = "
                          "decode(:u, '', c.uf_id, :u)")
        << QVariantMap{{u"U"_s, 3}} << QStringList{u"Curitiba"_s};
    QTest::newRow("'' literal is NULL")
        << QStringLiteral("select nvl('', 'vazio'), count(*) from dual where '' is null")
        << QVariantMap() << QStringList{u"vazio|1"_s};
    QTest::newRow("concatenation ignores NULL operands")
        << QStringLiteral("select 'a' || null || 'b', null || '', 'n: ' || p.saldo from "
                          "tst.pessoa p where p.id = 3")
        << QVariantMap() << QStringList{u"ab|NULL|n: -.5"_s};
    QTest::newRow("CASE ... ELSE NULL inside a concatenation")
        << QStringLiteral("select p.nome || case when p.saldo > 100 then ' - rico' else null end "
                          "from tst.pessoa p where p.id in (1, 4) order by p.id")
        << QVariantMap() << QStringList{u"Ana"_s, u"Dário - rico"_s};
    QTest::newRow("numbers concatenate without a decimal point")
        << QStringLiteral("select 'v' || (10/2) || '|' || 1/4 || '|' || 2.50 from dual")
        << QVariantMap() << QStringList{u"v5|.25|2.5"_s};
    QTest::newRow("date concatenates in the session date format")
        << QStringLiteral("select 'Nasc: ' || p.nascimento from tst.pessoa p where p.id = 1")
        << QVariantMap() << QStringList{u"Nasc: 17/05/1990 08:30:00"_s};
    QTest::newRow("TO_CHAR with date models")
        << QStringLiteral("select to_char(p.nascimento, 'DD/MM/YYYY HH24:MI:SS'), "
                          "to_char(p.nascimento, 'dd/mm/yyyy hh24:mi:ss'), to_char(p.nascimento) "
                          "from tst.pessoa p where p.id = 4")
        << QVariantMap()
        << QStringList{u"31/01/1985 23:59:59|31/01/1985 23:59:59|31/01/1985 23:59:59"_s};
    QTest::newRow("TO_CHAR of dates, NULL and models of other fields")
        << QStringLiteral("select to_char(p.nascimento, 'DD/MM/YYYY HH24:MI:SS') || '|' || "
                          "to_char(p.nascimento, 'YYYYMMDD') || '|' || "
                          "to_char(p.nascimento, 'DD/MM/YY HH:MI') || '|' || "
                          "to_char(p.nascimento, 'DD-MM-YYYY') from tst.pessoa p "
                          "where p.id in (2, 3) order by p.id")
        << QVariantMap()
        << QStringList{u"|||"_s, u"01/12/2001 00:00:00|20011201|01/12/01 12:00|01-12-2001"_s};
    QTest::newRow("TO_CHAR with FM9999.00 and NULL")
        << QStringLiteral("select to_char(p.saldo, 'FM9999.00') || ' Kg' from tst.pessoa p "
                          "order by p.id")
        << QVariantMap() << QStringList{u"10.50 Kg"_s, u" Kg"_s, u"-.50 Kg"_s, u"######## Kg"_s};
    QTest::newRow("TRUNC of a date keeps the stored format")
        << QStringLiteral("select trunc(p.nascimento), trunc(p.nascimento, 'MM') from tst.pessoa p "
                          "where p.id = 1")
        << QVariantMap() << QStringList{u"1990-05-17 00:00:00|1990-05-01 00:00:00"_s};
    QTest::newRow("date plus and minus a number of days")
        << QStringLiteral("select p.nascimento + 1, p.nascimento + (1/24/60/60), "
                          "p.nascimento - 0.5 from tst.pessoa p where p.id = 4")
        << QVariantMap()
        << QStringList{u"1985-02-01 23:59:59|1985-02-01 00:00:00|1985-01-31 11:59:59"_s};
    QTest::newRow("date minus date is a number of days")
        << QStringLiteral("select p.nascimento - trunc(p.nascimento), trunc(p.nascimento + 2) - "
                          "trunc(p.nascimento) from tst.pessoa p where p.id = 1")
        << QVariantMap() << QStringList{u".3541666666666666666666666666666667|2"_s};
    QTest::newRow("division is decimal")
        << QStringLiteral("select round(1/24/60/60 * 86400, 30), 7/2, 6/3, -7/2 from dual")
        << QVariantMap() << QStringList{u"1|3.5|2|-3.5"_s};
    QTest::newRow("package functions with and without parentheses")
        << QStringLiteral("select tst.pkg.dobro(21), tst.pkg.agora, TST.PKG.AGORA + 1 from dual")
        << QVariantMap() << QStringList{u"42|2024-02-29 13:14:15|2024-03-01 13:14:15"_s};
    QTest::newRow("NULLs last ascending")
        << QStringLiteral("select p.saldo from tst.pessoa p order by p.saldo") << QVariantMap()
        << QStringList{u"-0.5"_s, u"10.5"_s, u"12345"_s, u"NULL"_s};
    QTest::newRow("NULLs first descending")
        << QStringLiteral("select p.saldo from tst.pessoa p order by p.saldo desc") << QVariantMap()
        << QStringList{u"NULL"_s, u"12345"_s, u"10.5"_s, u"-0.5"_s};
    QTest::newRow("explicit NULLS FIRST and order by position")
        << QStringLiteral("select p.id, p.saldo from tst.pessoa p order by 2 nulls first, 1")
        << QVariantMap() << QStringList{u"2|NULL"_s, u"3|-0.5"_s, u"1|10.5"_s, u"4|12345"_s};
    QTest::newRow("signed numbers in ORDER BY order nothing")
        << QStringLiteral("select p.id from tst.pessoa p order by -1, p.id desc") << QVariantMap()
        << QStringList{u"4"_s, u"3"_s, u"2"_s, u"1"_s};
    QTest::newRow("union orders by position with Oracle's null order")
        << QStringLiteral("select saldo from tst.pessoa union all select null from dual order by 1")
        << QVariantMap() << QStringList{u"-0.5"_s, u"10.5"_s, u"12345"_s, u"NULL"_s, u"NULL"_s};
    QTest::newRow("LIKE is case-sensitive")
        << QStringLiteral("select nome from parametro where nome like '*BDE*%' order by valor")
        << QVariantMap() << QStringList{u"*BDE*A"_s, u"*BDE*C"_s};
    QTest::newRow("LIKE with ESCAPE")
        << QStringLiteral("select nome from korva.parametro where nome like 'A\\_B' escape '\\'")
        << QVariantMap() << QStringList{u"A_B"_s};
    QTest::newRow("NOT LIKE")
        << QStringLiteral("select count(*) from korva.parametro where nome not like '%BDE%'")
        << QVariantMap() << QStringList{u"3"_s};
    QTest::newRow("UPPER and LOWER fold accented letters")
        << QStringLiteral("select upper(c.nome), lower('ÇÃO'), upper(p.nascimento) from "
                          "tst.cidade c, tst.pessoa p where c.id = 1 and p.id = 1")
        << QVariantMap() << QStringList{u"SÃO PAULO|ção|17/05/1990 08:30:00"_s};
    QTest::newRow("SUBSTR counts like Oracle")
        << QStringLiteral("select substr('abcdef', 0, 2), substr('abcdef', -2), "
                          "substr('abcdef', 9), substr('abc', 2, 0) from dual")
        << QVariantMap() << QStringList{u"ab|ef|NULL|NULL"_s};
    QTest::newRow("ROWID is a text that finds its row")
        << QStringLiteral("select count(*) from tst.uf u where u.rowid = "
                          "(select max(rowid) from tst.uf)")
        << QVariantMap() << QStringList{u"1"_s};
    QTest::newRow("ROWNUM numbers the rows of an ordered derived table")
        << QStringLiteral("select t.*, rownum n from (select nome from tst.pessoa order by nome "
                          "desc) t order by n desc")
        << QVariantMap() << QStringList{u"Ana|4"_s, u"Bruno|3"_s, u"Dário|2"_s, u"carla|1"_s};
    QTest::newRow("ROWNUM over an order with NULLs last")
        << QStringLiteral("select t.saldo, rownum from (select saldo from tst.pessoa group by "
                          "saldo order by saldo) t order by 2")
        << QVariantMap() << QStringList{u"-0.5|1"_s, u"10.5|2"_s, u"12345|3"_s, u"NULL|4"_s};
    QTest::newRow("ROWNUM over an ordered union")
        << QStringLiteral("select rownum, x.n from (select nome n from tst.pessoa where id < 3 "
                          "union all select sigla from tst.uf order by 1 desc) x order by 1")
        << QVariantMap() << QStringList{u"1|SP"_s, u"2|PR"_s, u"3|Bruno"_s, u"4|Ana"_s};
    QTest::newRow("ROWNUM in WHERE keeps the first rows")
        << QStringLiteral(
               "select (select count(*) from (select id from tst.pessoa where rownum "
               "<= 2)), (select count(*) from (select id from tst.pessoa where rownum < "
               "2)), (select count(*) from (select id from tst.pessoa where 1 = rownum)) "
               "from dual")
        << QVariantMap() << QStringList{u"2|1|1"_s};
    QTest::newRow("ROWNUM picks the rows before ORDER BY sorts them")
        << QStringLiteral("select p.nome from tst.pessoa p where rownum <= 2 order by p.nome desc")
        << QVariantMap() << QStringList{u"Bruno"_s, u"Ana"_s};
    QTest::newRow("ROWNUM in a derived table picks the rows before the outer sort")
        << QStringLiteral("select t.nome from (select nome from tst.pessoa where rownum < 3) t "
                          "order by t.nome desc")
        << QVariantMap() << QStringList{u"Bruno"_s, u"Ana"_s};
    QTest::newRow("first branch's type and rows of a union")
        << QStringLiteral("select null d from dual union all select p.nascimento from "
                          "tst.pessoa p where p.id = 1")
        << QVariantMap() << QStringList{u"NULL"_s, u"1990-05-17 08:30:00"_s};
    QTest::newRow("MINUS and INTERSECT")
        << QStringLiteral("select (select count(*) from (select id from tst.cidade minus select "
                          "id from tst.uf)), (select count(*) from (select id from tst.cidade "
                          "intersect select id from tst.uf)) from dual")
        << QVariantMap() << QStringList{u"1|2"_s};
    QTest::newRow("GROUP BY and HAVING")
        << QStringLiteral("select c.uf_id, count(*), sum(p.saldo), max(p.nome) from tst.pessoa p, "
                          "tst.cidade c where p.cidade_id = c.id group by c.uf_id having "
                          "count(*) > 0 order by 1")
        << QVariantMap()
        << QStringList{u"1|1|10.5|Ana"_s, u"3|1|-0.5|carla"_s, u"NULL|1|NULL|Bruno"_s};
    QTest::newRow("IN, BETWEEN and EXISTS")
        << QStringLiteral("select p.id from tst.pessoa p where p.id in (1, 2, 4) and p.id not "
                          "between 2 and 3 and exists (select 1 from tst.cidade c where c.id = "
                          "p.cidade_id) order by 1")
        << QVariantMap() << QStringList{u"1"_s};
    QTest::newRow("NOT EXISTS and IN a subquery")
        << QStringLiteral("select p.id from tst.pessoa p where not exists (select 1 from "
                          "tst.cidade c where c.id = p.cidade_id) or p.cidade_id in (select id "
                          "from tst.uf where sigla = 'PR') order by 1")
        << QVariantMap() << QStringList{u"3"_s, u"4"_s};
    QTest::newRow("an alias inside a subquery hides the outer one")
        << QStringLiteral("select p.nome, (select max(p.nome) from tst.cidade p where p.id = 1) "
                          "from tst.pessoa p where p.id = 2")
        << QVariantMap() << QStringList{u"Bruno|São Paulo"_s};
    QTest::newRow("unqualified column reaches the outer query")
        << QStringLiteral("select (select max(sigla) from tst.uf u where u.id = cidade_id) from "
                          "tst.pessoa where id = 3")
        << QVariantMap() << QStringList{u"PR"_s};
    QTest::newRow("ORDER BY a select alias")
        << QStringLiteral("select p.nome n from tst.pessoa p where p.id < 3 order by n desc")
        << QVariantMap() << QStringList{u"Bruno"_s, u"Ana"_s};
    QTest::newRow("CASE in both forms")
        << QStringLiteral("select case p.id when 1 then 'um' else 'outro' end, case when p.saldo "
                          "is null then 'sem' end from tst.pessoa p where p.id < 3 order by p.id")
        << QVariantMap() << QStringList{u"um|NULL"_s, u"outro|sem"_s};
    QTest::newRow("DISTINCT and unary minus")
        << QStringLiteral("select distinct -c.uf_id from tst.cidade c where c.uf_id is not null "
                          "order by 1")
        << QVariantMap() << QStringList{u"-3"_s, u"-1"_s};
    QTest::newRow("numeric bind name and colons inside literals")
        << QStringLiteral("select 'HH24:MI:SS: ' || :1 from dual") << QVariantMap{{u"1"_s, u"x"_s}}
        << QStringList{u"HH24:MI:SS: x"_s};
    QTest::newRow("an empty bind is NULL")
        << QStringLiteral("select count(*) from tst.pessoa where nome = :n or :n is null")
        << QVariantMap{{u"N"_s, QString()}} << QStringList{u"4"_s};
    QTest::newRow("dialog search wrapper with quoted names and markers")
        << QStringLiteral("SELECT * FROM (\nselect nome, cidade_id from tst.pessoa -- fim\n)\n"
                          "/* Clausula WHERE */\nWHERE Upper(\"NOME\") LIKE :p\n"
                          "/* Clausula ORDER BY */\nORDER BY \"NOME\"")
        << QVariantMap{{u"P"_s, u"%Á%"_s}} << QStringList{u"Dário|NULL"_s};
    QTest::newRow("dialog wrapper with the active filter line")
        << QStringLiteral("SELECT T.*  FROM (\nselect u.id, u.sigla, 1 ativo from tst.uf u\n) T \n"
                          "/* Clausula WHERE */\nWHERE \"SIGLA\" LIKE :p\n"
                          "/* Clausula ORDER BY */\n AND ATIVO = 1 ")
        << QVariantMap{{u"P"_s, u"S%"_s}} << QStringList{u"1|SP|1"_s};
    QTest::newRow("text compared with a date is read as a date")
        << QStringLiteral("select p.id from tst.pessoa p where p.nascimento > '01/01/2000' or "
                          "p.nascimento between :de and :ate order by 1")
        << QVariantMap{{u"de"_s, u"1985-01-31 00:00:00"_s}, {u"ATE"_s, u"01/02/1985"_s}}
        << QStringList{u"3"_s, u"4"_s};
    QTest::newRow("ANSI joins pass through")
        << QStringLiteral("select p.nome, c.nome from tst.pessoa p left join tst.cidade c on "
                          "c.id = p.cidade_id and c.uf_id = 1 order by p.id")
        << QVariantMap()
        << QStringList{u"Ana|São Paulo"_s, u"Bruno|NULL"_s, u"carla|NULL"_s, u"Dário|NULL"_s};
    QTest::newRow("JOIN USING, the column unqualified")
        << QStringLiteral("select id, p.nome, c.nome from tst.pessoa p join tst.cidade c using "
                          "(id) where id > 1 order by id")
        << QVariantMap() << QStringList{u"2|Bruno|Recife"_s, u"3|carla|Curitiba"_s};
    QTest::newRow("LEFT JOIN USING keeps the left value")
        << QStringLiteral("select id, c.nome from tst.pessoa p left outer join tst.cidade c "
                          "using (id) where id >= 3 order by id")
        << QVariantMap() << QStringList{u"3|Curitiba"_s, u"4|NULL"_s};
    QTest::newRow("RIGHT JOIN USING keeps the right value")
        << QStringLiteral("select id, p.nome from tst.cidade c right join tst.pessoa p using "
                          "(id) order by id desc")
        << QVariantMap() << QStringList{u"4|Dário"_s, u"3|carla"_s, u"2|Bruno"_s, u"1|Ana"_s};
    QTest::newRow("JOIN USING two columns, star lists them once and first")
        << QStringLiteral("select * from (select 1 x, id, nome from tst.pessoa) a join (select "
                          "nome, id, 2 y from tst.pessoa) b using (nome, id) where id = 2")
        << QVariantMap() << QStringList{u"Bruno|2|1|2"_s};
    QTest::newRow("LISTAGG in binary order of the text")
        << QStringLiteral("select listagg(nome, ', ') within group (order by nome) from "
                          "tst.pessoa")
        << QVariantMap() << QStringList{u"Ana, Bruno, Dário, carla"_s};
    QTest::newRow("LISTAGG leaves NULLs out and writes numbers as Oracle does")
        << QStringLiteral("select listagg(saldo, ';') within group (order by id desc) from "
                          "tst.pessoa")
        << QVariantMap() << QStringList{u"12345;-.5;10.5"_s};
    QTest::newRow("LISTAGG without delimiter, NULL keys last ascending")
        << QStringLiteral("select listagg(id) within group (order by nascimento) from tst.pessoa")
        << QVariantMap() << QStringList{u"4132"_s};
    QTest::newRow("LISTAGG, NULL keys first descending, then by a second key")
        << QStringLiteral("select listagg(id, ',') within group (order by cidade_id desc, nome) "
                          "from tst.pessoa")
        << QVariantMap() << QStringList{u"4,3,2,1"_s};
    QTest::newRow("LISTAGG NULLS LAST descending")
        << QStringLiteral("select listagg(id, ',') within group (order by nascimento desc nulls "
                          "last) from tst.pessoa")
        << QVariantMap() << QStringList{u"3,1,4,2"_s};
    QTest::newRow("LISTAGG of dates in the session format, per group")
        << QStringLiteral("select p.id, listagg(p.nascimento, ' / ') within group (order by "
                          "p.id) from tst.pessoa p where p.id in (1, 2) group by p.id order by 1")
        << QVariantMap() << QStringList{u"1|17/05/1990 08:30:00"_s, u"2|NULL"_s};
    QTest::newRow("LISTAGG over no rows is NULL")
        << QStringLiteral("select listagg(nome, ',') within group (order by nome) from "
                          "tst.pessoa where id > 9")
        << QVariantMap() << QStringList{u"NULL"_s};
}

void TranslationTest::rowsAsOracleGivesThem()
{
    QFETCH(QString, oracle);
    QFETCH(QVariantMap, binds);
    QFETCH(QStringList, rows);
    try {
        QCOMPARE(m_db->query(oracle, binds), rows);
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

void TranslationTest::resultNamesAndTypes_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("types");

    QTest::newRow("star in declaration order")
        << QStringLiteral("select * from tst.uf") << QStringList{u"ID"_s, u"SIGLA"_s}
        << QStringLiteral("NT");
    QTest::newRow("alias.star with a computed column")
        << QStringLiteral("select u.*, substr(u.sigla, 1, 1) sigla from tst.uf u")
        << QStringList{u"ID"_s, u"SIGLA"_s, u"SIGLA"_s} << QStringLiteral("NTT");
    QTest::newRow("quoted alias keeps its case")
        << QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL") << QStringList{u"Data"_s}
        << QStringLiteral("D");
    QTest::newRow("unquoted aliases and columns are upper case")
        << QStringLiteral("select p.nome, p.id as codigo, p.Nascimento from tst.pessoa p")
        << QStringList{u"NOME"_s, u"CODIGO"_s, u"NASCIMENTO"_s} << QStringLiteral("TND");
    QTest::newRow("expressions are named by their text")
        << QStringLiteral("select nvl(p.nome, 'x'), count(*), p.id + 1 from tst.pessoa p group by "
                          "p.nome, p.id")
        << QStringList{u"NVL(P.NOME,'x')"_s, u"COUNT(*)"_s, u"P.ID+1"_s} << QStringLiteral("TNN");
    // DECODE with a NULL first result is VARCHAR2.
    QTest::newRow("types of functions")
        << QStringLiteral("select to_char(1), trunc(sysdate), sysdate - 1, sysdate - sysdate, "
                          "decode(1, 1, null, 2), nvl(null, sysdate), tst.pkg.dobro(1), "
                          "tst.pkg.agora, rownum, 'a' || 1 from tst.pessoa p")
        << QStringList{u"TO_CHAR(1)"_s,
                       u"TRUNC(SYSDATE)"_s,
                       u"SYSDATE-1"_s,
                       u"SYSDATE-SYSDATE"_s,
                       u"DECODE(1,1,NULL,2)"_s,
                       u"NVL(NULL,SYSDATE)"_s,
                       u"TST.PKG.DOBRO(1)"_s,
                       u"TST.PKG.AGORA"_s,
                       u"ROWNUM"_s,
                       u"'a'||1"_s}
        << QStringLiteral("TDDNTDNDNT");
    QTest::newRow("types of aggregates")
        << QStringLiteral("select max(p.nascimento), min(p.nome), sum(p.saldo), count(*), "
                          "avg(p.id) from tst.pessoa p")
        << QStringList{u"MAX(P.NASCIMENTO)"_s, u"MIN(P.NOME)"_s, u"SUM(P.SALDO)"_s, u"COUNT(*)"_s,
                       u"AVG(P.ID)"_s}
        << QStringLiteral("DTNNN");
    QTest::newRow("union takes names from the first branch and the first known type")
        << QStringLiteral("select null a, 1 b from dual union all select sysdate, 2 from dual")
        << QStringList{u"A"_s, u"B"_s} << QStringLiteral("DN");
    QTest::newRow("derived table columns and scalar subquery")
        << QStringLiteral("select t.*, (select max(nascimento) from tst.pessoa) m from (select "
                          "id, nome n from tst.pessoa) t")
        << QStringList{u"ID"_s, u"N"_s, u"M"_s} << QStringLiteral("NTD");
    QTest::newRow("star over JOIN USING")
        << QStringLiteral("select * from tst.uf u join tst.cidade c using (id)")
        << QStringList{u"ID"_s, u"SIGLA"_s, u"NOME"_s, u"UF_ID"_s} << QStringLiteral("NTTN");
    QTest::newRow("ROWID is text") << QStringLiteral("select rowid, u.rowid r from tst.uf u")
                                   << QStringList{u"ROWID"_s, u"R"_s} << QStringLiteral("TT");
}

void TranslationTest::resultNamesAndTypes()
{
    QFETCH(QString, oracle);
    QFETCH(QStringList, names);
    QFETCH(QString, types);
    try {
        const auto translation = hostdb::translate(oracle, m_catalog);
        QCOMPARE(translation->kind, Translation::Kind::Query);
        QCOMPARE(translation->columnNames, names);
        QCOMPARE(typeLetters(translation->columnTypes), types);
        m_db->run(*translation);
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

void TranslationTest::statementsChangeTheDatabase_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QVariantMap>("binds");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("DELETE without FROM, with a case-sensitive LIKE")
        << QStringLiteral("delete korva.parametro where nome like '*BDE*%'") << QVariantMap()
        << QStringLiteral("select nome from korva.parametro order by valor")
        << QStringList{u"*bde*b"_s, u"X*BDE*"_s, u"A_B"_s, u"AxB"_s};
    QTest::newRow("DELETE with FROM and an alias")
        << QStringLiteral("DELETE FROM tst.uf u WHERE u.sigla = :s")
        << QVariantMap{{u"S"_s, u"PR"_s}} << QStringLiteral("select sigla from tst.uf")
        << QStringList{u"SP"_s};
    QTest::newRow("UPDATE with an alias")
        << QStringLiteral("update tst.uf u set sigla = lower(u.sigla) || :x where u.id = 1")
        << QVariantMap{{u"x"_s, u"!"_s}} << QStringLiteral("select sigla from tst.uf order by id")
        << QStringList{u"sp!"_s, u"PR"_s};
    QTest::newRow("INSERT with columns and binds")
        << QStringLiteral("insert into tst.uf (sigla, id) values (:s, :i + 1)")
        << QVariantMap{{u"S"_s, u"RS"_s}, {u"I"_s, 4}}
        << QStringLiteral("select id, sigla from tst.uf order by id")
        << QStringList{u"1|SP"_s, u"3|PR"_s, u"5|RS"_s};
    QTest::newRow("text written into a date column is read as a date")
        << QStringLiteral(
               "insert into tst.pessoa (id, nascimento) values (5, '02/03/2004 05:06:07')")
        << QVariantMap()
        << QStringLiteral("select p.nascimento, to_char(p.nascimento, 'YYYY') from tst.pessoa p "
                          "where p.id = 5")
        << QStringList{u"2004-03-02 05:06:07|2004"_s};
    QTest::newRow("UPDATE of a date from a bind")
        << QStringLiteral("update tst.pessoa set nascimento = :d where id = 2")
        << QVariantMap{{u"D"_s, u"2020-01-02 03:04:05"_s}}
        << QStringLiteral("select nascimento + 1 from tst.pessoa where id = 2")
        << QStringList{u"2020-01-03 03:04:05"_s};
    QTest::newRow("INSERT from a query")
        << QStringLiteral("insert into tst.uf select c.id + 10, substr(c.nome, 1, 2) from "
                          "tst.cidade c where c.uf_id is null")
        << QVariantMap() << QStringLiteral("select id, sigla from tst.uf order by id")
        << QStringList{u"1|SP"_s, u"3|PR"_s, u"12|Re"_s};
    QTest::newRow("block with a procedure and DML joined on one line")
        << QStringLiteral("BEGIN  TST.GRAVA(:v);  DELETE TST.UF;END;") << QVariantMap{{u"V"_s, 7}}
        << QStringLiteral("select (select count(*) from tst.uf), (select count(*) from "
                          "korva.parametro where nome = 'GRAVA' and valor = 7) from dual")
        << QStringList{u"0|1"_s};
    QTest::newRow("block with a procedure without parentheses and NULL")
        << QStringLiteral("begin\n  tst.grava(1);\n  null;\nend;") << QVariantMap()
        << QStringLiteral("select count(*) from korva.parametro where nome = 'GRAVA'")
        << QStringList{u"1"_s};
}

void TranslationTest::statementsChangeTheDatabase()
{
    QFETCH(QString, oracle);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, check);
    QFETCH(QStringList, rows);
    try {
        m_db->query(oracle, binds);
        QCOMPARE(m_db->query(check), rows);
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

void TranslationTest::functionBasedIndexServesCaseFoldedSearches_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QVariantMap>("binds");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("indexed");
    const QString upper = u"create index pessoa_nome_maiusculo on tst.pessoa (upper(nome))"_s;
    const QString wrapped = u"SELECT * FROM (\nselect id, nome from tst.pessoa\n)\n"
                            "/* Clausula WHERE */\nWHERE Upper(\"NOME\") %1 :p\n"
                            "/* Clausula ORDER BY */\nORDER BY \"NOME\""_s;
    QTest::newRow("= on UPPER of the column, through the dialogs' wrapper")
        << upper << wrapped.arg(u"="_s) << QVariantMap{{u"P"_s, u"CARLA"_s}}
        << QStringList{u"3|carla"_s} << true;
    QTest::newRow("LIKE on a prefix, through the wrapper")
        << upper << wrapped.arg(u"LIKE"_s) << QVariantMap{{u"P"_s, u"CA%"_s}}
        << QStringList{u"3|carla"_s} << true;
    QTest::newRow("LIKE on a prefix with an accented letter")
        << upper << wrapped.arg(u"LIKE"_s) << QVariantMap{{u"P"_s, u"DÁ%"_s}}
        << QStringList{u"4|Dário"_s} << true;
    QTest::newRow("LIKE with a leading wildcard finds the same rows")
        << upper << wrapped.arg(u"LIKE"_s) << QVariantMap{{u"P"_s, u"%R%"_s}}
        << QStringList{u"2|Bruno"_s, u"4|Dário"_s, u"3|carla"_s} << true;
    QTest::newRow("an underscore ends the prefix")
        << upper << wrapped.arg(u"LIKE"_s) << QVariantMap{{u"P"_s, u"_NA"_s}}
        << QStringList{u"1|Ana"_s} << true;
    QTest::newRow("LOWER index for a lower-case search")
        << u"create index pessoa_nome_minusculo on tst.pessoa (lower(nome) desc)"_s
        << u"select id from tst.pessoa where lower(nome) like :p"_s
        << QVariantMap{{u"P"_s, u"an%"_s}} << QStringList{u"1"_s} << true;
    QTest::newRow("a plain column index for a case-sensitive prefix")
        << u"create unique index pessoa_nome on tst.pessoa (nome)"_s
        << u"select id from tst.pessoa where nome like :p"_s << QVariantMap{{u"P"_s, u"B%"_s}}
        << QStringList{u"2"_s} << true;
    QTest::newRow("NOT LIKE is not bounded")
        << upper << u"select id from tst.pessoa where upper(nome) not like :p order by id"_s
        << QVariantMap{{u"P"_s, u"C%"_s}} << QStringList{u"1"_s, u"2"_s, u"4"_s} << false;
}

void TranslationTest::functionBasedIndexServesCaseFoldedSearches()
{
    QFETCH(QString, index);
    QFETCH(QString, search);
    QFETCH(QVariantMap, binds);
    QFETCH(bool, indexed);
    m_db->query(index);
    QTEST(m_db->query(search, binds), "rows");
    // What SQLite's planner makes of the statement: the index is searched, not the table scanned.
    const auto translation = hostdb::translate(search, m_catalog);
    const QString indexName =
        QRegularExpression(u"index (\\w+) on"_s).match(index).captured(1).toLower();
    QStringList plan;
    for (const QString &row :
         m_db->rowsOf(u"EXPLAIN QUERY PLAN "_s + translation->steps.back().sql))
        plan << row;
    const bool searchesTheIndex = plan.join(u"\n"_s).contains(
        QRegularExpression(u"SEARCH .* USING (COVERING )?INDEX "_s + u"tst__"_s + indexName));
    QVERIFY2(searchesTheIndex == indexed, qPrintable(plan.join(u"\n"_s)));
}

void TranslationTest::createIndexRefusesWhatOracleRefuses_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("error");
    QTest::newRow("no such table")
        << u"create index x on tst.nada (upper(nome))"_s << u"ORA-00942"_s;
    QTest::newRow("no such column")
        << u"create index x on tst.pessoa (upper(sobrenome))"_s << u"ORA-00904"_s;
    QTest::newRow("another function, refused by name")
        << u"create index x on tst.pessoa (substr(nome, 1, 2))"_s << u"UPPER or LOWER"_s;
    QTest::newRow("no ON") << u"create index x tst.pessoa (nome)"_s << u"ORA-00969"_s;
}

void TranslationTest::createIndexRefusesWhatOracleRefuses()
{
    QFETCH(QString, statement);
    QFETCH(QString, error);
    QString seen;
    try {
        m_db->query(statement);
    } catch (const std::exception &failure) {
        seen = QString::fromUtf8(failure.what());
    }
    QVERIFY2(seen.contains(error), qPrintable(seen));
}

void TranslationTest::bindNamesIgnoreCaseAndLiterals()
{
    const auto translation = hostdb::translate(
        QStringLiteral("select to_char(p.nascimento, 'DD/MM/YYYY HH24:MI:SS') from tst.pessoa p "
                       "where p.id = :Id or p.id = :ID -- :comentario\n or p.nome = :1"),
        m_catalog);
    QCOMPARE(translation->parameterNames, (QStringList{u"Id"_s, u"1"_s}));
    QCOMPARE(translation->steps.size(), std::size_t(1));
    QCOMPARE(translation->steps[0].bindNames, (QStringList{u"ID"_s, u"ID"_s, u"1"_s}));
    QCOMPARE(translation->steps[0].sql.count(u'?'), 3);
    QCOMPARE(m_db->run(*translation, {{u"id"_s, 2}, {u"1"_s, u"Ana"_s}}).size(), 2);
}

void TranslationTest::commentsSurviveTranslation()
{
    const auto translation = hostdb::translate(
        QStringLiteral("SELECT /*PRG# 6312*/ u.*\n  FROM tst.uf u --o fim\n WHERE u.id > 0\n"
                       "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY 1"),
        m_catalog);
    const QString &sql = translation->steps.back().sql;
    QVERIFY2(sql.contains(QLatin1String("/*PRG# 6312*/")), qPrintable(sql));
    QVERIFY2(sql.contains(QLatin1String("/* Clausula WHERE */")), qPrintable(sql));
    QVERIFY2(sql.contains(QLatin1String("/* Clausula ORDER BY */")), qPrintable(sql));
    QVERIFY2(sql.contains(QLatin1String("--o fim\n")), qPrintable(sql));
    QCOMPARE(m_db->run(*translation), (QStringList{u"1|SP"_s, u"3|PR"_s}));
}

void TranslationTest::sysdateIsServerLocalTime()
{
    const QStringList rows = m_db->query(QStringLiteral("select sysdate from dual"));
    QCOMPARE(rows.size(), 1);
    const QDateTime read = QDateTime::fromString(rows[0], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(read.isValid(), qPrintable(rows[0]));
    QVERIFY(qAbs(read.secsTo(QDateTime::currentDateTime())) < 3600);
}

void TranslationTest::sysdateReadsTheClockGivenOncePerStatement()
{
    QDateTime next(QDate(2026, 12, 19), QTime(23, 59, 59));
    int reads = 0;
    hostdb::installRuntimeFunctions(m_db->handle(), [&] {
        ++reads;
        const QDateTime now = next;
        next = next.addSecs(1);
        return now;
    });
    const QStringList rows =
        m_db->query(QStringLiteral("select to_char(sysdate + 1/86400, 'DD/MM/YYYY HH24:MI:SS') "
                                   "from tst.pessoa where id <= 2"));
    hostdb::installRuntimeFunctions(m_db->handle());

    QCOMPARE(rows, (QStringList{u"20/12/2026 00:00:00"_s, u"20/12/2026 00:00:00"_s}));
    QCOMPARE(reads, 1);
}

// The numbering of the box history's disqualification branch: one count over all its rows, ''
// read as NULL.
void TranslationTest::rownumNumbersRowsOnceAcrossColumns()
{
    const QStringList rows = m_db->query(QStringLiteral(
        "select count(t.l1), count(t.l2), count(t.l3), max(t.l3), count(*) from ("
        "select decode(rownum, 1, 'M-' || nome, '') l1, decode(rownum, 2, 'M-' || nome, '') l2,"
        " decode(rownum , 3, 'M-' || nome, '') l3 from tst.pessoa where id <= 2) t"));
    QCOMPARE(rows, QStringList{u"1|1|0|NULL|2"_s});
}

void TranslationTest::setRoleCallsTheRoleFunctionAndIsNotCached()
{
    const QString text = QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ABC123XYZ");
    const auto first = hostdb::translate(text, m_catalog);
    const auto second = hostdb::translate(text, m_catalog);
    QCOMPARE(first->kind, Translation::Kind::SetRole);
    QVERIFY(first != second);
    QCOMPARE(first->steps.size(), std::size_t(1));
    QCOMPARE(first->steps[0].sql,
             QStringLiteral("SELECT korva__set_role('KORVA_USER', 'ABC123XYZ')"));
    QVERIFY(first->parameterNames.isEmpty());
    QCOMPARE(m_db->run(*first), QStringList{u"NULL"_s});
}

void TranslationTest::cacheKeysOnTextAndCatalog()
{
    class OtherCatalog : public TestCatalog
    {
    public:
        quint64 identity() const override { return 42; }
    };
    const OtherCatalog other;
    const QString text = QStringLiteral("select id from tst.uf");
    const auto first = hostdb::translate(text, m_catalog);
    QCOMPARE(hostdb::translate(text, m_catalog), first);
    QVERIFY(hostdb::translate(text, other) != first);
    QVERIFY(hostdb::translate(text + u' ', m_catalog) != first);
    // Found again by its storage or by its text, and a text changed in place is a new one.
    QCOMPARE(hostdb::translate(QString(text.constData(), text.size()), m_catalog), first);
    QString edited = QString::fromLatin1("select 1 from tst.uf");
    const auto one = hostdb::translate(edited, m_catalog);
    edited[7] = u'2';
    const auto two = hostdb::translate(edited, m_catalog);
    QVERIFY(two != one);
    QCOMPARE(m_db->run(*two), (QStringList{u"2"_s, u"2"_s}));
}

// A table's NUMBER column is joined natively when it holds an integer; every value, read through
// a derived table instead, goes through the runtime function, and both must read the same.
void TranslationTest::storedNumbersConcatenateAsTheRuntimeWritesThem()
{
    m_db->exec(QStringLiteral(
        "INSERT INTO tst__pessoa (id, nome, saldo) VALUES (10, 'max', 9223372036854775807),"
        " (11, 'min', -9223372036854775808), (12, 'wide', 1e20), (13, 'tiny', 0.00001),"
        " (14, 'noisy', 0.1 + 0.2), (15, 'zero', 0), (16, 'whole real', 5.0),"
        " (17, 'negative', -42), (18, 'negative fraction', -0.75), (19, 'text', '7');"));
    const QString native =
        QStringLiteral("select p.id, 'n: ' || p.saldo || '|' || p.cidade_id from tst.pessoa p "
                       "order by p.id");
    const QString runtime =
        QStringLiteral("select t.id, 'n: ' || t.saldo || '|' || t.cidade_id from (select id, "
                       "saldo, cidade_id from tst.pessoa) t order by t.id");
    QVERIFY(hostdb::translate(native, m_catalog)->steps.back().sql.contains(u"typeof("));
    QVERIFY(!hostdb::translate(runtime, m_catalog)->steps.back().sql.contains(u"typeof("));
    const QStringList rows = m_db->query(native);
    QCOMPARE(rows, m_db->query(runtime));
    QCOMPARE(rows, (QStringList{u"1|n: 10.5|1"_s, u"2|n: |2"_s, u"3|n: -.5|3"_s, u"4|n: 12345|"_s,
                                u"10|n: 9223372036854775807|"_s, u"11|n: -9223372036854775808|"_s,
                                u"12|n: 100000000000000000000|"_s, u"13|n: .00001|"_s,
                                u"14|n: .3|"_s, u"15|n: 0|"_s, u"16|n: 5|"_s, u"17|n: -42|"_s,
                                u"18|n: -.75|"_s, u"19|n: 7|"_s}));
}

void TranslationTest::sqliteNamesOfTablesAndRoutines()
{
    QCOMPARE(hostdb::sqliteTableName(u"KORVA_PCP"_s, u"LOTE_ENTRADA"_s),
             u"korva_pcp__lote_entrada"_s);
    QCOMPARE(hostdb::sqliteTableName(QString(), u"PARAMETRO"_s), u"korva__parametro"_s);
    QCOMPARE(hostdb::sqliteRoutineName(u"KORVA.PKG_KORVA.GET_EMPRESA"_s),
             u"korva__pkg_korva__get_empresa"_s);
    QCOMPARE(hostdb::sqliteRoutineName(u"KORVA.SET_NLS_PARAMETERS"_s),
             u"korva__set_nls_parameters"_s);
}

QTEST_GUILESS_MAIN(TranslationTest)
#include "tst_translation.moc"
