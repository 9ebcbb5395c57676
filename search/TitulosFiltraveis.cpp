#include "search/TitulosFiltraveis.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int larguraDoBotao = 14;
// The mark of a filtered column: the button's arrow and a line under the header in this blue.
const QColor corFiltrada(0, 70, 213);

} // namespace

TitulosFiltraveis::TitulosFiltraveis(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
}

QRect TitulosFiltraveis::botaoDoFiltro(int secao) const
{
    if (m_semFiltro.contains(secao) || isSectionHidden(secao))
        return {};
    return botaoEm(QRect(sectionViewportPosition(secao), 0, sectionSize(secao), height()));
}

void TitulosFiltraveis::setSemFiltro(int secao)
{
    m_semFiltro.insert(secao);
}

void TitulosFiltraveis::setFiltrada(int secao, bool filtrada)
{
    if (filtrada)
        m_filtradas.insert(secao);
    else
        m_filtradas.remove(secao);
    viewport()->update();
}

QRect TitulosFiltraveis::botaoEm(const QRect &secao) const
{
    if (secao.width() < 2 * larguraDoBotao)
        return {};
    return {secao.right() - larguraDoBotao, secao.top() + 1, larguraDoBotao, secao.height() - 2};
}

QSize TitulosFiltraveis::sectionSizeFromContents(int secao) const
{
    // Room for the button beside the caption, so a column sized to its content shows both.
    const QSize texto = QHeaderView::sectionSizeFromContents(secao);
    return m_semFiltro.contains(secao) ? texto : texto + QSize(larguraDoBotao + 2, 0);
}

void TitulosFiltraveis::paintSection(QPainter *painter, const QRect &area, int secao) const
{
    QHeaderView::paintSection(painter, area, secao);
    if (m_semFiltro.contains(secao))
        return;
    const QRect botao = botaoEm(area);
    if (botao.isEmpty())
        return;
    const bool marcada = m_filtradas.contains(secao);
    painter->save();
    // The style leaves the painter clipped to what it drew last.
    painter->setClipRect(area);
    painter->fillRect(botao, palette().button());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(botao.topLeft(), botao.bottomLeft());
    const QPoint centro = botao.center();
    const QPolygon seta{{centro.x() - 3, centro.y() - 1},
                        {centro.x() + 3, centro.y() - 1},
                        {centro.x(), centro.y() + 2}};
    const QColor cor = marcada ? corFiltrada : palette().color(QPalette::ButtonText);
    painter->setPen(cor);
    painter->setBrush(cor);
    painter->drawPolygon(seta);
    if (marcada)
        painter->fillRect(QRect(area.left(), area.bottom() - 1, area.width(), 2), corFiltrada);
    painter->restore();
}

void TitulosFiltraveis::mousePressEvent(QMouseEvent *evento)
{
    const int secao = logicalIndexAt(evento->position().toPoint());
    if (evento->button() == Qt::LeftButton && secao >= 0 &&
        botaoDoFiltro(secao).contains(evento->position().toPoint())) {
        evento->accept();
        Q_EMIT filtroPedido(secao);
        return;
    }
    QHeaderView::mousePressEvent(evento);
}
