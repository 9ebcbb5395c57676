#pragma once

#include <QString>

// The comparison of a search's WHERE line and the pattern bound to its parameter.
struct PredicadoPesquisa
{
    QString comparacao;
    QString padrao;
};

// The parameter that carries the typed word; never text inside the statement.
inline constexpr char16_t NomeParametroPesquisa[] = u"PALAVRA_PESQUISA";

// One entry of the operator list and the typed word as the comparison that follows the field
// expression and the pattern to bind. An unknown operator is used as it stands.
PredicadoPesquisa MontaPredicado(const QString &operador, const QString &valor);
