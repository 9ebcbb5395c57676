#include "labels/ListaOperacoes.h"

#include "labels/PainelOperacao.h"
#include "labels/PainelOperacaoDelegate.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/Guard.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {

// Each reading resets the list, and the view then re-sets the bar's steps, which repaints it even
// when nothing on it moved; drawing the bar is then the dearest part of the repaint. The picture
// of the idle bar is kept and shown again while its state stays the same.
class BarraRolagem final : public QScrollBar
{
public:
    explicit BarraRolagem(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Pressed or under the mouse, the style shows which part is active: drawn live.
        if (m_pressionada || underMouse()) {
            QScrollBar::paintEvent(event);
            return;
        }
        QStyleOptionSlider opcao;
        initStyleOption(&opcao);
        opcao.subControls = QStyle::SC_All;
        opcao.activeSubControls = QStyle::SC_None;
        const Estado estado{
            opcao.rect,        opcao.state,    opcao.direction,      opcao.palette.cacheKey(),
            opcao.minimum,     opcao.maximum,  opcao.sliderPosition, opcao.sliderValue,
            opcao.singleStep,  opcao.pageStep, opcao.upsideDown,     style(),
            devicePixelRatio()};
        if (m_imagem.isNull() || !(estado == m_estado)) {
            m_imagem =
                QImage(opcao.rect.size() * estado.escala, QImage::Format_ARGB32_Premultiplied);
            m_imagem.setDevicePixelRatio(estado.escala);
            m_imagem.fill(Qt::transparent);
            QPainter pintor(&m_imagem);
            pintor.setPen(palette().color(foregroundRole()));
            pintor.setBackground(palette().brush(backgroundRole()));
            pintor.setFont(font());
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opcao, &pintor, this);
            m_estado = estado;
        }
        QPainter pintor(this);
        pintor.drawImage(QPoint(0, 0), m_imagem);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressionada = true;
        QScrollBar::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QScrollBar::mouseReleaseEvent(event);
        m_pressionada = event->buttons() != Qt::NoButton;
        update();
    }

private:
    struct Estado
    {
        QRect area;
        QStyle::State estado;
        Qt::LayoutDirection direcao;
        qint64 paleta = 0;
        int minimo = 0;
        int maximo = 0;
        int posicao = 0;
        int valor = 0;
        int passo = 0;
        int pagina = 0;
        bool invertida = false;
        const QStyle *estilo = nullptr;
        qreal escala = 1;

        bool operator==(const Estado &) const = default;
    };

    Estado m_estado;
    QImage m_imagem;
    bool m_pressionada = false;
};

} // namespace

ListaOperacoes::ListaOperacoes(QWidget *parent, const QString &name)
    : QListView(parent), m_modelo(new korva::db::QueryTableModel(this))
{
    setObjectName(name);
    setItemDelegate(new PainelOperacaoDelegate(this));
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new BarraRolagem(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(NoFrame);
    // The classic flat scroll bar of the original grid; the default style's shaded one took
    // longer to repaint than the rest of a reading together.
    if (QStyle *classico = QStyleFactory::create(QStringLiteral("Windows"))) {
        classico->setParent(this);
        verticalScrollBar()->setStyle(classico);
    }
    // Few rows per box: a small batch keeps the first paint cheap.
    m_modelo->setBatchSize(paineisVisiveis * 4);
    setModel(m_modelo);
    korva::ui::connect(m_modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_resetPendente)
            m_paineisAntesDoReset = areaDosPaineis();
        m_resetPendente = true;
    });
    korva::ui::connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        buscarPaineisVisiveis();
        seguirLinhaAtual();
    });
    korva::ui::connect(m_modelo, &QAbstractItemModel::rowsInserted, this,
                       [this] { seguirLinhaAtual(); });
}

ListaOperacoes::~ListaOperacoes() = default;

void ListaOperacoes::setDataSource(korva::db::DataSource *dataSource)
{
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

QRegion ListaOperacoes::areaDosPaineis() const
{
    QRegion area;
    const QRect visivel = viewport()->rect();
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha) {
        const QRect painel(visualRect(m_modelo->index(linha, 0)).topLeft(),
                           PainelOperacao::tamanho);
        if (painel.top() > visivel.bottom())
            break;
        area += painel.intersected(visivel);
    }
    return area;
}

void ListaOperacoes::doItemsLayout()
{
    ++m_layouts;
    if (!m_resetPendente || !viewport()->isVisible()) {
        m_resetPendente = false;
        QListView::doItemsLayout();
        return;
    }
    // After a reset the view would repaint its whole area, though outside the old and the new
    // panels it stays the same blank; only those panels are repainted.
    m_resetPendente = false;
    QWidget *area = viewport();
    const QSize tamanhoAntes = area->size();
    const QPoint deslocamentoAntes(horizontalOffset(), verticalOffset());
    const bool jaSuspensa = area->testAttribute(Qt::WA_UpdatesDisabled);
    area->setAttribute(Qt::WA_UpdatesDisabled, true);
    QListView::doItemsLayout();
    area->setAttribute(Qt::WA_UpdatesDisabled, jaSuspensa);
    // A resize or a scroll moves what shows: then all of it is repainted.
    if (area->size() != tamanhoAntes ||
        QPoint(horizontalOffset(), verticalOffset()) != deslocamentoAntes)
        area->update();
    else
        area->update(m_paineisAntesDoReset + areaDosPaineis());
    m_paineisAntesDoReset = QRegion();
}

// Gaining or losing focus changes only the focus frame of the current panel, yet the view would
// repaint its whole area; while nothing else moved, only that panel is repainted.
template <typename Passo> void ListaOperacoes::trocarFoco(Passo passo)
{
    QWidget *area = viewport();
    if (!isVisible() || testAttribute(Qt::WA_UpdatesDisabled) ||
        area->testAttribute(Qt::WA_UpdatesDisabled)) {
        passo();
        return;
    }
    const QPersistentModelIndex atual = currentIndex();
    const QSize tamanhoAntes = area->size();
    const QPoint deslocamentoAntes(horizontalOffset(), verticalOffset());
    const int layoutsAntes = m_layouts;
    setAttribute(Qt::WA_UpdatesDisabled, true);
    area->setAttribute(Qt::WA_UpdatesDisabled, true);
    passo();
    area->setAttribute(Qt::WA_UpdatesDisabled, false);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    if (m_layouts != layoutsAntes || currentIndex() != atual || area->size() != tamanhoAntes ||
        QPoint(horizontalOffset(), verticalOffset()) != deslocamentoAntes) {
        update();
        area->update();
    } else if (atual.isValid()) {
        area->update(QRect(visualRect(atual).topLeft(), PainelOperacao::tamanho));
    }
}

void ListaOperacoes::focusInEvent(QFocusEvent *event)
{
    trocarFoco([&] { QListView::focusInEvent(event); });
}

void ListaOperacoes::focusOutEvent(QFocusEvent *event)
{
    trocarFoco([&] { QListView::focusOutEvent(event); });
}

void ListaOperacoes::seguirLinhaAtual()
{
    if (m_movendoDataSet)
        return;
    korva::db::Query *query = m_dataSource ? m_dataSource->dataSet() : nullptr;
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
    if (query->recordNumber() == current.row())
        return;
    korva::ui::guard(this, [&] {
        const QScopedValueRollback movendo(m_movendoDataSet, true);
        query->moveTo(current.row());
    });
}
