#include "search/Operadores.h"
#include "search/Predicado.h"
#include "search/TextoPesquisa.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TextoPesquisa;

Q_DECLARE_METATYPE(TextoPesquisa::ModoCaixa)
Q_DECLARE_METATYPE(ListaOperadores)

namespace {

const QString parametro = u":PALAVRA_PESQUISA"_s;

QStringList baseLines()
{
    return TextoBase(u"select CODIGO, NOME from PRODUTO"_s);
}

} // namespace

class TextoPesquisaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachGenerationListsTheOperatorsInItsOrder_data();
    void eachGenerationListsTheOperatorsInItsOrder();
    void firstGenerationModesComeFromTheOperators();
    void predicadoGivesComparisonAndPattern_data();
    void predicadoGivesComparisonAndPattern();
    void wrapperLinesAroundTheCallersSql_data();
    void wrapperLinesAroundTheCallersSql();
    void whereLineByCaseMode_data();
    void whereLineByCaseMode();
    void valueFollowsTheCaseMode_data();
    void valueFollowsTheCaseMode();
    void searchesAndSortsEditTheLinesInPlace_data();
    void searchesAndSortsEditTheLinesInPlace();
    void activeFilterLine_data();
    void activeFilterLine();
    void firstGenerationTitleSortCutsTheText_data();
    void firstGenerationTitleSortCutsTheText();
    void firstGenerationClicksAlternateTheDirection();
};

void TextoPesquisaTest::eachGenerationListsTheOperatorsInItsOrder_data()
{
    QTest::addColumn<ListaOperadores>("lista");
    QTest::addColumn<QStringList>("legendas");
    const QStringList comparacoes{u"="_s, u"<"_s, u"<="_s, u">"_s, u">="_s, u"<>"_s};
    QTest::newRow("second generation")
        << ListaOperadores::SegundaGeracao
        << QStringList{u"Contendo"_s, u"Iniciado"_s, u"Finalizado"_s} + comparacoes;
    QTest::newRow("grid generation and the multi-select dialog")
        << ListaOperadores::Grade
        << QStringList{u"Iniciado"_s, u"Finalizado"_s, u"Contendo"_s} + comparacoes;
}

void TextoPesquisaTest::eachGenerationListsTheOperatorsInItsOrder()
{
    QFETCH(ListaOperadores, lista);
    QTEST(LegendasOperadores(lista), "legendas");
}

void TextoPesquisaTest::firstGenerationModesComeFromTheOperators()
{
    QStringList modos;
    for (const OperadorPesquisa *operador : OperadoresDaPrimeiraGeracao())
        modos << operador->primeiraGeracao.botao + u" "_s + operador->primeiraGeracao.legenda +
                     u" "_s + operador->padrao(u"W"_s);
    QCOMPARE(modos, (QStringList{u"RadioButton1 Conteúdo %W%"_s, u"RadioButton2 Iniciado por W%"_s,
                                 u"RadioButton3 Finalizado por %W"_s}));
}

void TextoPesquisaTest::predicadoGivesComparisonAndPattern_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("comparacao");
    QTest::addColumn<QString>("padrao");
    const QString like = u"LIKE "_s + parametro;
    QTest::newRow("Contendo") << u"Contendo"_s << u"BOI"_s << like << u"%BOI%"_s;
    QTest::newRow("Iniciado") << u"Iniciado"_s << u"BOI"_s << like << u"BOI%"_s;
    QTest::newRow("Finalizado") << u"Finalizado"_s << u"BOI"_s << like << u"%BOI"_s;
    for (const char *op : {"=", "<", "<=", ">", ">=", "<>"})
        QTest::newRow(op) << QString::fromLatin1(op) << u"10"_s
                          << QString::fromLatin1(op) + u" "_s + parametro << u"10"_s;
    QTest::newRow("blanks around the word go")
        << u"Iniciado"_s << u"  BOI  "_s << like << u"BOI%"_s;
    QTest::newRow("inner blanks stay") << u"="_s << u" A B "_s << u"= "_s + parametro << u"A B"_s;
    QTest::newRow("empty word") << u"Iniciado"_s << QString() << like << u"%"_s;
    QTest::newRow("typed wildcards keep their meaning")
        << u"Contendo"_s << u"1_%"_s << like << u"%1_%%"_s;
    QTest::newRow("a quote is only a character")
        << u"="_s << u"D'OESTE"_s << u"= "_s + parametro << u"D'OESTE"_s;
    QTest::newRow("unknown text is the operator")
        << u"LIKE"_s << u"X"_s << u"LIKE "_s + parametro << u"X"_s;
}

void TextoPesquisaTest::predicadoGivesComparisonAndPattern()
{
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    const PredicadoPesquisa predicado = MontaPredicado(operador, valor);
    QTEST(predicado.comparacao, "comparacao");
    QTEST(predicado.padrao, "padrao");
}

void TextoPesquisaTest::wrapperLinesAroundTheCallersSql_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("esperadas");
    const QString sql = u"select a,\nb from t"_s;
    const QStringList base{u"SELECT * FROM ("_s, sql, u")"_s, u"/* Clausula WHERE */"_s,
                           u"/* Clausula ORDER BY */"_s};
    QTest::newRow("no order field") << TextoBase(sql) << base;
    QTest::newRow("order field trimmed and quoted")
        << TextoBase(sql, u"  NOME "_s) << (QStringList(base) << u"ORDER BY \"NOME\""_s);
    QTest::newRow("the order field as written, so it may name two keys")
        << TextoBase(sql, u"A\" DESC, \"B"_s)
        << (QStringList(base) << u"ORDER BY \"A\" DESC, \"B\""_s);
    QTest::newRow("report wrapper")
        << TextoBaseRelatorio(sql)
        << QStringList{u"SELECT T.*  FROM ("_s, sql, u") T "_s, u"/* Clausula WHERE */"_s,
                       u"/* Clausula ORDER BY */"_s};
}

void TextoPesquisaTest::wrapperLinesAroundTheCallersSql()
{
    QFETCH(QStringList, linhas);
    QTEST(linhas, "esperadas");
}

void TextoPesquisaTest::whereLineByCaseMode_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<ModoCaixa>("modo");
    QTest::addColumn<QString>("linha");
    QTest::newRow("upper") << u"NOME"_s << ModoCaixa::Maiusculas
                           << u"WHERE Upper(\"NOME\") LIKE :P"_s;
    QTest::newRow("lower") << u"NOME"_s << ModoCaixa::Minusculas
                           << u"WHERE Lower(\"NOME\") LIKE :P"_s;
    QTest::newRow("as typed") << u"NOME"_s << ModoCaixa::Identico << u"WHERE \"NOME\" LIKE :P"_s;
    QTest::newRow("quote in the name doubled")
        << u"A\"B"_s << ModoCaixa::Identico << u"WHERE \"A\"\"B\" LIKE :P"_s;
}

void TextoPesquisaTest::whereLineByCaseMode()
{
    QFETCH(QString, campo);
    QFETCH(ModoCaixa, modo);
    QTEST(LinhaWhere(campo, modo, u"LIKE :P"_s), "linha");
}

void TextoPesquisaTest::valueFollowsTheCaseMode_data()
{
    QTest::addColumn<ModoCaixa>("modo");
    QTest::addColumn<QString>("valor");
    QTest::newRow("upper, accents too") << ModoCaixa::Maiusculas << u"CÂMARA"_s;
    QTest::newRow("lower") << ModoCaixa::Minusculas << u"câmara"_s;
    QTest::newRow("as typed") << ModoCaixa::Identico << u"Câmara"_s;
}

void TextoPesquisaTest::valueFollowsTheCaseMode()
{
    QFETCH(ModoCaixa, modo);
    QTEST(ValorPorModo(u"Câmara"_s, modo), "valor");
}

void TextoPesquisaTest::searchesAndSortsEditTheLinesInPlace_data()
{
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QStringList>("esperadas");
    const QString sql = u"select CODIGO, NOME from PRODUTO"_s;
    const QString abre = u"SELECT * FROM ("_s;
    const QString where = u"/* Clausula WHERE */"_s;
    const QString order = u"/* Clausula ORDER BY */"_s;
    QTest::newRow("one search") << QStringList{u"W:A"_s}
                                << QStringList{abre, sql, u")"_s, where, u"WHERE A"_s, order};
    QTest::newRow("two searches leave one WHERE line")
        << QStringList{u"W:A"_s, u"W:B"_s}
        << QStringList{abre, sql, u")"_s, where, u"WHERE B"_s, order};
    QTest::newRow("a sort after a search keeps the filter")
        << QStringList{u"W:A"_s, u"O:NOME"_s}
        << QStringList{abre, sql, u")"_s, where, u"WHERE A"_s, order, u"ORDER BY \"NOME\""_s};
    QTest::newRow("a search after a sort keeps the order")
        << QStringList{u"O:NOME"_s, u"W:A"_s}
        << QStringList{abre, sql, u")"_s, where, u"WHERE A"_s, order, u"ORDER BY \"NOME\""_s};
    QTest::newRow("a second sort replaces the first")
        << QStringList{u"O:NOME"_s, u"O:CODIGO"_s}
        << QStringList{abre, sql, u")"_s, where, order, u"ORDER BY \"CODIGO\""_s};
    QTest::newRow("the sort doubles a quote in the name")
        << QStringList{u"O:A\"B"_s}
        << QStringList{abre, sql, u")"_s, where, order, u"ORDER BY \"A\"\"B\""_s};
}

void TextoPesquisaTest::searchesAndSortsEditTheLinesInPlace()
{
    QFETCH(QStringList, passos);
    QStringList linhas = baseLines();
    for (const QString &passo : passos) {
        if (passo.startsWith(u"W:"_s))
            InsereWhere(linhas, u"WHERE "_s + passo.mid(2));
        else
            OrdenaPorCampo(linhas, passo.mid(2));
    }
    QTEST(linhas, "esperadas");
}

void TextoPesquisaTest::activeFilterLine_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("ativos");
    QTest::addColumn<bool>("inativos");
    QTest::addColumn<QString>("linha");
    const QString ativo = u"ATIVO"_s;
    QTest::newRow("active only") << ativo << true << false << u" AND ATIVO = 1 "_s;
    QTest::newRow("inactive only") << ativo << false << true << u" AND ATIVO = 0 "_s;
    QTest::newRow("both") << ativo << true << true << QString();
    QTest::newRow("the calling screen's name as it writes it")
        << u"ativo"_s << true << false << u" AND ativo = 1 "_s;
}

void TextoPesquisaTest::activeFilterLine()
{
    QFETCH(QString, campo);
    QFETCH(bool, ativos);
    QFETCH(bool, inativos);
    QTEST(LinhaFiltroAtivo(campo, ativos, inativos), "linha");
}

void TextoPesquisaTest::firstGenerationTitleSortCutsTheText_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("novo");
    const QString crlf = u"\r\n"_s;
    QTest::newRow("neither where nor order by")
        << u"select * from t"_s + crlf << u"NOME"_s
        << u"select * from t"_s + crlf + u" order by \"NOME\" ASC /* ORDER ASC */"_s;
    QTest::newRow("where only")
        << u"select * from t"_s + crlf + u"where a like :WordSearch"_s + crlf << u"NOME"_s
        << u"select * from t"_s + crlf +
               u" where a like :WordSearch order by \"NOME\" ASC /* ORDER ASC */"_s;
    QTest::newRow("order by only, another column")
        << u"select * from t order by CODIGO"_s + crlf << u"NOME"_s
        << u"select * from t  order by \"NOME\" ASC /* ORDER ASC */"_s;
    QTest::newRow("both")
        << u"select * from t where a = 1 order by CODIGO"_s + crlf << u"NOME"_s
        << u"select * from t  where a = 1 order by \"NOME\" ASC /* ORDER ASC */"_s;
    QTest::newRow("order part exactly the clicked column loses its ordering")
        << u"select * from t order by \"NOME\""_s + crlf << u"NOME"_s << u"select * from t "_s;
    QTest::newRow("where inside a word is cut at its first occurrence")
        << u"select somewhere from t"_s + crlf << u"X"_s
        << u"select some where from t order by \"X\" ASC /* ORDER ASC */"_s;
    QTest::newRow("quote in the name doubled")
        << u"select * from t"_s + crlf << u"A\"B"_s
        << u"select * from t"_s + crlf + u" order by \"A\"\"B\" ASC /* ORDER ASC */"_s;
    QTest::newRow("keywords found in any case")
        << u"SELECT * FROM T WHERE A = 1"_s + crlf << u"N"_s
        << u"SELECT * FROM T  where A = 1 order by \"N\" ASC /* ORDER ASC */"_s;
    QTest::newRow("empty text") << QString() << u"N"_s << u" order by \"N\" ASC /* ORDER ASC */"_s;
}

void TextoPesquisaTest::firstGenerationTitleSortCutsTheText()
{
    QFETCH(QString, texto);
    QFETCH(QString, campo);
    QTEST(TextoOrdenadoPorColuna(texto, campo), "novo");
}

void TextoPesquisaTest::firstGenerationClicksAlternateTheDirection()
{
    QString texto = u"select * from t where a like :WordSearch\r\n"_s;
    QStringList direcoes;
    for (const QString &campo : {u"NOME"_s, u"NOME"_s, u"NOME"_s, u"CODIGO"_s}) {
        texto = TextoOrdenadoPorColuna(texto, campo) + u"\r\n"_s;
        direcoes << texto.section(u" order by "_s, 1).trimmed();
    }
    QCOMPARE(direcoes,
             (QStringList{u"\"NOME\" ASC /* ORDER ASC */"_s, u"\"NOME\" DESC /* ORDER DESC */"_s,
                          u"\"NOME\" ASC /* ORDER ASC */"_s, u"\"CODIGO\" ASC /* ORDER ASC */"_s}));
    QVERIFY(texto.startsWith(u"select * from t "_s));
    QVERIFY(texto.contains(u" where a like :WordSearch order by "_s));
}

QTEST_APPLESS_MAIN(TextoPesquisaTest)
#include "tst_textopesquisa.moc"
