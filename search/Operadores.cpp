#include "search/Operadores.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString OperadorPesquisa::padrao(const QString &palavra) const
{
    return antesDaPalavra + palavra + depoisDaPalavra;
}

const QList<OperadorPesquisa> &Operadores()
{
    static const QList<OperadorPesquisa> operadores{
        {u"Contendo"_s,
         u"LIKE"_s,
         u"%"_s,
         u"%"_s,
         1,
         3,
         {u"RadioButton1"_s, u"Conteúdo"_s,
          u"Considera o conteúdo do campo para executar a pesquisa"_s}},
        {u"Iniciado"_s,
         u"LIKE"_s,
         {},
         u"%"_s,
         2,
         1,
         {u"RadioButton2"_s, u"Iniciado por"_s,
          u"Considera o início do campo para executar a pesquisa"_s}},
        {u"Finalizado"_s,
         u"LIKE"_s,
         u"%"_s,
         {},
         3,
         2,
         {u"RadioButton3"_s, u"Finalizado por"_s,
          u"Considera o final do campo para executar a pesquisa"_s}},
        {u"="_s, u"="_s, {}, {}, 4, 4, {}},
        {u"<"_s, u"<"_s, {}, {}, 5, 5, {}},
        {u"<="_s, u"<="_s, {}, {}, 6, 6, {}},
        {u">"_s, u">"_s, {}, {}, 7, 7, {}},
        {u">="_s, u">="_s, {}, {}, 8, 8, {}},
        {u"<>"_s, u"<>"_s, {}, {}, 9, 9, {}},
    };
    return operadores;
}

QStringList LegendasOperadores(ListaOperadores lista)
{
    const auto lugar = [lista](const OperadorPesquisa &operador) {
        return lista == ListaOperadores::Grade ? operador.naGrade : operador.naSegundaGeracao;
    };
    QList<const OperadorPesquisa *> ordem;
    for (const OperadorPesquisa &operador : Operadores())
        ordem.append(&operador);
    std::ranges::stable_sort(ordem, {}, [&lugar](const OperadorPesquisa *o) { return lugar(*o); });
    QStringList legendas;
    for (const OperadorPesquisa *operador : ordem)
        legendas.append(operador->legenda);
    return legendas;
}

const OperadorPesquisa *OperadorPorLegenda(const QString &legenda)
{
    const auto &operadores = Operadores();
    const auto achado = std::ranges::find(operadores, legenda, &OperadorPesquisa::legenda);
    return achado == operadores.end() ? nullptr : &*achado;
}

QList<const OperadorPesquisa *> OperadoresDaPrimeiraGeracao()
{
    QList<const OperadorPesquisa *> modos;
    for (const OperadorPesquisa &operador : Operadores()) {
        if (!operador.primeiraGeracao.botao.isEmpty())
            modos.append(&operador);
    }
    return modos;
}
