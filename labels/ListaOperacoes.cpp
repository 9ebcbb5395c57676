#include "labels/ListaOperacoes.h"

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
