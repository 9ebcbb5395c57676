#include "search/TextoPesquisa.h"

using namespace Qt::StringLiterals;

namespace TextoPesquisa {

namespace {

const QString marcadorWhere = QString::fromUtf16(MarcadorWhere);
const QString marcadorOrderBy = QString::fromUtf16(MarcadorOrderBy);
const QString ordemAscendente = u" ASC /* ORDER ASC */"_s;
const QString ordemDescendente = u" DESC /* ORDER DESC */"_s;

// The last line holding the text, or 0 when none does.
qsizetype ultimaLinhaCom(const QStringList &linhas, const QString &texto)
{
    for (qsizetype i = linhas.size() - 1; i >= 0; --i) {
        if (linhas.at(i).contains(texto))
            return i;
    }
    return 0;
}

QStringList envolve(const QString &abertura, const QString &sql, const QString &fechamento)
{
    return {abertura, sql, fechamento, marcadorWhere, marcadorOrderBy};
}

// The text from a 1-based position to the end, less its last two characters (the final CR LF).
QString ateOFimSemQuebra(const QString &texto, qsizetype inicio)
{
    const QString resto = texto.mid(inicio - 1);
    return resto.chopped(qMin<qsizetype>(2, resto.size()));
}

} // namespace

QString Identificador(const QString &nome)
{
    QString dobrado = nome;
    dobrado.replace(u"\""_s, u"\"\""_s);
    return u"\""_s + dobrado + u"\""_s;
}

QStringList TextoBase(const QString &sql, const QString &campoOrdem)
{
    QStringList linhas = envolve(u"SELECT * FROM ("_s, sql, u")"_s);
    if (!campoOrdem.isEmpty())
        linhas.append(u"ORDER BY \""_s + campoOrdem.trimmed() + u"\""_s);
    return linhas;
}

QStringList TextoBaseRelatorio(const QString &sql)
{
    return envolve(u"SELECT T.*  FROM ("_s, sql, u") T "_s);
}

QString ValorPorModo(const QString &palavra, ModoCaixa modo)
{
    switch (modo) {
    case ModoCaixa::Maiusculas:
        return palavra.toUpper();
    case ModoCaixa::Minusculas:
        return palavra.toLower();
    case ModoCaixa::Identico:
        break;
    }
    return palavra;
}

QString LinhaWhere(const QString &campo, ModoCaixa modo, const QString &comparacao)
{
    QString expressao = Identificador(campo);
    if (modo == ModoCaixa::Maiusculas)
        expressao = u"Upper("_s + expressao + u")"_s;
    else if (modo == ModoCaixa::Minusculas)
        expressao = u"Lower("_s + expressao + u")"_s;
    return u"WHERE "_s + expressao + u" "_s + comparacao;
}

void InsereWhere(QStringList &linhas, const QString &linhaWhere)
{
    const qsizetype w = ultimaLinhaCom(linhas, marcadorWhere);
    const qsizetype o = ultimaLinhaCom(linhas, marcadorOrderBy);
    if (o > w)
        linhas.remove(w, o - w);
    linhas.insert(w, marcadorWhere);
    linhas.insert(w + 1, linhaWhere);
}

void OrdenaPorCampo(QStringList &linhas, const QString &campo)
{
    const qsizetype o = ultimaLinhaCom(linhas, marcadorOrderBy);
    linhas.remove(o, linhas.size() - o);
    linhas.append(marcadorOrderBy);
    linhas.append(u"ORDER BY "_s + Identificador(campo));
}

QString LinhaFiltroAtivo(const QString &campoAtivo, bool ativos, bool inativos)
{
    if (ativos && !inativos)
        return u" AND "_s + campoAtivo + u" = 1 "_s;
    if (inativos && !ativos)
        return u" AND "_s + campoAtivo + u" = 0 "_s;
    return {};
}

QString TextoOrdenadoPorColuna(const QString &texto, const QString &campo)
{
    const QString minusculo = texto.toLower();
    const qsizetype pw = minusculo.indexOf(u"where"_s) + 1;
    const qsizetype po = minusculo.indexOf(u"order by"_s) + 1;
    QString cabeca = texto;
    QString filtro;
    QString ordem;
    if (pw > 0 && po == 0) {
        filtro = ateOFimSemQuebra(texto, pw + 6);
        cabeca = texto.left(pw - 1);
    } else if (po > 0 && pw == 0) {
        ordem = ateOFimSemQuebra(texto, po + 9);
        cabeca = texto.left(po - 1);
    } else if (pw > 0 && po > 0) {
        filtro = texto.mid(pw + 5, qMax<qsizetype>(0, po - pw - 6));
        ordem = ateOFimSemQuebra(texto, po + 9);
        cabeca = texto.left(pw - 1);
    }
    QString novo = cabeca;
    if (!filtro.isEmpty())
        novo += u" where "_s + filtro.trimmed();
    const QString q = Identificador(campo);
    const QString direcao =
        texto.contains(u" order by "_s + q + ordemAscendente) ? ordemDescendente : ordemAscendente;
    if (ordem != q)
        novo += u" order by "_s + q + direcao;
    return novo;
}

} // namespace TextoPesquisa
