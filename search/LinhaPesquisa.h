#pragma once

#include "search/TextoPesquisa.h"

#include <QStringList>

#include <optional>

class QComboBox;
class QPoint;
class QRect;
class QWidget;

namespace korva::db {
class Query;
}
namespace korva::ui {
class RadioButton;
}

// What the search rows of the second and later generations share: the operator lists, the case
// mode buttons and the WHERE line they put into a query.
namespace LinhaPesquisa {

QStringList OperadoresSegundaGeracao();
QStringList OperadoresGrade();

struct RadiosCaixa
{
    korva::ui::RadioButton *RadioMaiuscula;
    korva::ui::RadioButton *RadioMinuscula;
    korva::ui::RadioButton *RadioIdentico;

    TextoPesquisa::ModoCaixa modo() const;
};

// The three case mode buttons from a corner, one under the other or side by side; upper case
// checked.
RadiosCaixa CriaRadiosCaixa(QWidget *parent, const QPoint &origem, bool empilhados);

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

// Orders the query ascending by the field, keeping its filter, and opens it again.
void OrdenaPorTitulo(korva::db::Query &query, const QString &campo);

// Moves to the first row and tells whether the result holds exactly one row, fetching no more
// than two.
bool TemExatamenteUmaLinha(korva::db::Query &query);

} // namespace LinhaPesquisa
