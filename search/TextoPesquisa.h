#pragma once

#include <QString>
#include <QStringList>

// The query text the search dialogs build around a caller's SQL and edit in place as the user
// searches and sorts. Two marker comments tell where the filter and the ordering go.
namespace TextoPesquisa {

inline constexpr char16_t MarcadorWhere[] = u"/* Clausula WHERE */";
inline constexpr char16_t MarcadorOrderBy[] = u"/* Clausula ORDER BY */";

// How the typed word and the field are compared.
enum class ModoCaixa
{
    Maiusculas,
    Minusculas,
    Identico
};

// A name as a quoted identifier, inner double quotes doubled.
QString Identificador(const QString &nome);

// The second and grid generations' wrapper; with an order field, its ORDER BY line. The order
// field is the calling screen's text, quoted but not escaped, so it may name several keys.
QStringList TextoBase(const QString &sql, const QString &campoOrdem = {});
// The multi-select dialog's wrapper, a derived table named T.
QStringList TextoBaseRelatorio(const QString &sql);

// The word as it is bound in this case mode.
QString ValorPorModo(const QString &palavra, ModoCaixa modo);
// "WHERE", the field expression of the case mode and the comparison.
QString LinhaWhere(const QString &campo, ModoCaixa modo, const QString &comparacao);
// Puts the WHERE line after the WHERE marker, dropping the WHERE line of an earlier search.
void InsereWhere(QStringList &linhas, const QString &linhaWhere);
// Replaces everything from the ORDER BY marker to the end by an ascending order on the field.
void OrdenaPorCampo(QStringList &linhas, const QString &campo);
// The multi-select dialog's line that keeps active rows, inactive rows, or both. The field is
// named as the calling screen writes it, unquoted, so Oracle's upper-casing applies to it.
QString LinhaFiltroAtivo(const QString &campoAtivo, bool ativos, bool inativos);

// The first generation's title sort: the query text, lines ended by CR LF, cut at its first
// "where" and "order by" and rebuilt to order by the column, ascending and descending in turn.
QString TextoOrdenadoPorColuna(const QString &texto, const QString &campo);

} // namespace TextoPesquisa
