#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"
#include "search/TextoPesquisa.h"

#include <QStringList>

#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QRect;
class QWidget;

// What the search rows of the second and later generations share: the field lists and the WHERE
// line they put into a query.
namespace LinhaPesquisa {

// A drop-down list that only picks from its entries.
QComboBox *CriaLista(QWidget *parent, const QString &nome, const QRect &area);

// Puts the WHERE line of a search into the lines, makes them the query's text, with a further
// last line when one is given, and binds the typed word.
void AplicaFiltro(korva::db::Query &query, QStringList linhas, const QString &campo,
                  const QString &operador, const QString &palavra, TextoPesquisa::ModoCaixa modo,
                  const std::optional<QString> &linhaFinal = std::nullopt);

// Fills the field list with the result's field names and selects the 1-based default; without
// ROWID, the last field so named is taken out after the selection.
void PreencheCampos(QComboBox &lista, const QStringList &campos, int campoPadrao, bool semRowid);

// The controls that show or hide with the search row.
struct ControlesDaLinha
{
    QWidget *painel;
    QWidget *botao;
    QAction *itemDeMenu;
    QComboBox *campos;
    QComboBox *operadores;
};

// Shows or hides the search row; when offered, fills the field list and preselects the field
// and the operator (both 1-based).
void OfereceLinha(const ControlesDaLinha &linha, bool oferecida, const QStringList &campos,
                  int campoPadrao, int operadorPadrao, bool semRowid);

// Shows the dialog modally; on OK the value of the 1-based field of the current row, else null.
// The query is closed afterwards, unless reading the value failed.
QVariant EscolheValor(korva::ui::Form &dialogo, korva::db::Query &query, int campo);

// What a dialog is opened with: the lines of the query's text, whether the search row is offered,
// its 1-based default field and operator, whether ROWID is left out of the fields, and the 1-based
// result field.
struct Abertura
{
    QStringList texto;
    bool oferecida;
    int campoPadrao;
    int operadorPadrao;
    bool semRowid;
    int campoResultado;
};

// Opens the query again on the text, offers the row and returns what EscolheValor gives. A
// database error while the query opens leaves here and no window shows.
QVariant AbreEEscolhe(korva::ui::Form &dialogo, korva::db::Query &query,
                      const ControlesDaLinha &linha, const Abertura &abertura);

// The search of the second and grid generations: the WHERE line of the row's field, operator,
// word and case mode put into the query's text, and the query opened again.
void PesquisaNaConsulta(korva::db::Query &query, const QComboBox &campos,
                        const QComboBox &operadores, const QLineEdit &palavra,
                        TextoPesquisa::ModoCaixa modo);

// Orders the query ascending by the field, keeping its filter, and opens it again.
void OrdenaPorTitulo(korva::db::Query &query, const QString &campo);

// Moves to the first row and tells whether the result holds exactly one row, fetching no more
// than two.
bool TemExatamenteUmaLinha(korva::db::Query &query);

} // namespace LinhaPesquisa
