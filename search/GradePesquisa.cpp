/*
 * Shows a query's rows through a table model and keeps the grid's current row and the query's
 * record in step. Moving in the grid moves the query through segueLinhaAtual; a model reset goes
 * the other way, through focaRegistroDaConsulta. There is no sorting model in between, so a grid
 * row number is also the query's record number. Title clicks and double-clicks are only passed on
 * as signals for the dialog to act on.
 */
#include "search/GradePesquisa.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/Guard.h"
#include "search/PrimeiroLote.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

GradePesquisa::GradePesquisa(QWidget *parent, korva::db::DataSource *fonte)
    : DataGrid(parent, u"DBGrid1"_s), m_modelo(new korva::db::QueryTableModel(this))
{
    m_modelo->setFetchErrorHandler(
        [this](const std::exception &erro) { korva::ui::handleException(this, erro); });
    m_modelo->setDataSource(fonte);
    m_modelo->setBatchSize(LinhasPorLote);
    setModel(m_modelo);
    BuscaPrimeiroLoteAoReiniciar(*this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView *titulos = horizontalHeader();
    QFont negrito = titulos->font();
    negrito.setBold(true);
    titulos->setFont(negrito);
    titulos->setSectionsClickable(true);
    titulos->setHighlightSections(false);
    titulos->setSectionResizeMode(QHeaderView::Interactive);
    titulos->setMouseTracking(true);
    korva::ui::connect(titulos, &QHeaderView::sectionClicked, this,
                       [this](int coluna) { Q_EMIT tituloClicado(coluna); });
    korva::ui::connect(this, &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex &) { Q_EMIT linhaDuplamenteClicada(); });
    // setModel gives the view a new selection model, so this connection has to come after it.
    korva::ui::connect(
        selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &atual, const QModelIndex &) { segueLinhaAtual(atual); });
    // Sized to the first batch, not to the one row an opening query holds.
    korva::ui::connect(m_modelo, &QAbstractItemModel::rowsInserted, this, [this] {
        // One row held at opening plus a full first batch gives LinhasPorLote + 1, which still
        // resizes. Once scrolling takes the count beyond that, the widths stay as they are,
        // including those the user has set.
        if (m_modelo->rowCount() <= LinhasPorLote + 1)
            resizeColumnsToContents();
    });
    korva::ui::connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        resizeColumnsToContents();
        focaRegistroDaConsulta();
    });
}

// Each column is set to hidden or shown, so one hidden for an earlier result reappears if its
// field is no longer ROWID. The columns must already be in the model.
void GradePesquisa::escondeRowid()
{
    for (int coluna = 0; coluna < m_modelo->columnCount(); ++coluna)
        setColumnHidden(coluna, m_modelo->fieldName(coluna).toUpper() == u"ROWID"_s);
}

void GradePesquisa::segueLinhaAtual(const QModelIndex &atual)
{
    korva::db::DataSource *fonte = m_modelo->dataSource();
    korva::db::Query *consulta = fonte ? fonte->dataSet() : nullptr;
    // Comparing the record number first skips needless moves, and ends the round trip when
    // focaRegistroDaConsulta has just set the row from the query.
    if (atual.isValid() && consulta && consulta->isActive() &&
        consulta->recordNumber() != atual.row())
        consulta->moveTo(atual.row());
}

void GradePesquisa::focaRegistroDaConsulta()
{
    korva::db::DataSource *fonte = m_modelo->dataSource();
    korva::db::Query *consulta = fonte ? fonte->dataSet() : nullptr;
    const int registro = consulta && consulta->isActive() ? consulta->recordNumber() : -1;
    // A record beyond the rows loaded so far, or an inactive query, leaves the current cell alone.
    if (registro >= 0 && registro < m_modelo->rowCount()) {
        const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(m_modelo->index(registro, qMax(0, coluna)));
    }
}
