#include "search/Predicado.h"

#include "search/Operadores.h"

using namespace Qt::StringLiterals;

PredicadoPesquisa MontaPredicado(const QString &operador, const QString &valor)
{
    const QString v = valor.trimmed();
    const QString referencia = u":"_s + QString::fromUtf16(NomeParametroPesquisa);
    if (const OperadorPesquisa *conhecido = OperadorPorLegenda(operador))
        return {conhecido->comparacao + u" "_s + referencia, conhecido->padrao(v)};
    return {operador + u" "_s + referencia, v};
}
