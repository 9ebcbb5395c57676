#include "search/Predicado.h"

using namespace Qt::StringLiterals;

PredicadoPesquisa MontaPredicado(const QString &operador, const QString &valor)
{
    const QString v = valor.trimmed();
    const QString referencia = u":"_s + QString::fromUtf16(NomeParametroPesquisa);
    if (operador == u"Contendo"_s)
        return {u"LIKE "_s + referencia, u"%"_s + v + u"%"_s};
    if (operador == u"Iniciado"_s)
        return {u"LIKE "_s + referencia, v + u"%"_s};
    if (operador == u"Finalizado"_s)
        return {u"LIKE "_s + referencia, u"%"_s + v};
    return {operador + u" "_s + referencia, v};
}
