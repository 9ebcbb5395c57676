/*
 * Shows the rows of a query as a scrolling list of painted panels and keeps the list's current row
 * and the query's current record in step. Rows reach the view through a table model fed by the
 * data source. Record changes come in through seguirLinhaAtual, and a new current index goes out
 * through currentChanged, which moves the query. A flag shared by the two stops a move made by the
 * list from coming back as another one.
 */
#include "labels/ListaOperacoes.h"

#include "labels/PainelOperacaoDelegate.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/BandedScrollBar.h"
#include "platform/ui/Guard.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleFactory>

ListaOperacoes::ListaOperacoes(QWidget *parent, const QString &name)
    : QListView(parent), m_modelo(new korva::db::QueryTableModel(this))
{
    setObjectName(name);
    setItemDelegate(new PainelOperacaoDelegate(this));
    // The delegate gives the same size for every row, so the view can measure one and reuse the
    // result.
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new korva::ui::BandedScrollBar(Qt::Vertical, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(NoFrame);
    // The classic flat scroll bar of the original grid; the default style's shaded one took
    // longer to repaint than the rest of a reading together.
    if (QStyle *classico = QStyleFactory::create(QStringLiteral("Windows"))) {
        // QWidget::setStyle does not take ownership, so the list becomes the style's parent and
        // frees it.
        classico->setParent(this);
        verticalScrollBar()->setStyle(classico);
    }
    // Few rows per box: a small batch keeps the first paint cheap.
    m_modelo->setBatchSize(paineisVisiveis * 4);
    setModel(m_modelo);
    // Fetching comes first, because the record's row can only be made current once the model holds
    // it.
    korva::ui::connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        buscarPaineisVisiveis();
        seguirLinhaAtual();
    });
    // The current record may lie in a batch that arrives later, so the match is tried again as
    // rows come in.
    korva::ui::connect(m_modelo, &QAbstractItemModel::rowsInserted, this,
                       [this] { seguirLinhaAtual(); });
}

ListaOperacoes::~ListaOperacoes() = default;

void ListaOperacoes::setDataSource(korva::db::DataSource *dataSource)
{
    // Without this the previous source would go on moving the list after it has been replaced.
    disconnect(m_linhaAtual);
    m_dataSource = dataSource;
    m_modelo->setDataSource(dataSource);
    if (dataSource) {
        m_linhaAtual = korva::ui::connect(dataSource, &korva::db::DataSource::recordChanged, this,
                                          [this] { seguirLinhaAtual(); });
    }
    seguirLinhaAtual();
}

korva::db::DataSource *ListaOperacoes::dataSource() const
{
    return m_dataSource;
}

int ListaOperacoes::quantidadePaineis() const
{
    return m_modelo->rowCount();
}

void ListaOperacoes::buscarPaineisVisiveis()
{
    // The view would fetch them after its next layout; the first paint must show them already.
    if (m_modelo->rowCount() <= paineisVisiveis && m_modelo->canFetchMore({}))
        m_modelo->fetchMore({});
}

void ListaOperacoes::seguirLinhaAtual()
{
    if (m_movendoDataSet)
        return;
    korva::db::Query *query = m_dataSource ? m_dataSource->dataSet() : nullptr;
    // With no open query the row is -1, whose index is invalid, so no panel is current.
    const int linha = query && query->isActive() ? query->recordNumber() : -1;
    const QModelIndex atual = m_modelo->index(linha, 0);
    if (atual != currentIndex())
        setCurrentIndex(atual);
}

void ListaOperacoes::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    korva::db::Query *query = m_dataSource ? m_dataSource->dataSet() : nullptr;
    if (!current.isValid() || !query || !query->isActive() || m_movendoDataSet)
        return;
    // When the change came from seguirLinhaAtual the query is already on this row, and the round
    // trip ends here.
    if (query->recordNumber() == current.row())
        return;
    korva::ui::guard(this, [&] {
        // While this is true seguirLinhaAtual ignores the record change that moveTo raises; the
        // old value comes back even if moveTo throws.
        const QScopedValueRollback movendo(m_movendoDataSet, true);
        query->moveTo(current.row());
    });
}
