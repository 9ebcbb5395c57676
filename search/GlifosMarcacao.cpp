/*
 * Paints the marking buttons' pictures in code on a transparent 18 by 18 pixmap, where each public
 * function only picks the state of the upper and lower box.
 */
#include "search/GlifosMarcacao.h"

#include <QPainter>
#include <QPainterPath>

namespace {

enum class Marca
{
    Sim,
    Nao
};

// Two small check boxes one above the other, ticked, empty or one of each.
QPixmap caixas(Marca primeira, Marca segunda)
{
    QPixmap glifo(18, 18);
    glifo.fill(Qt::transparent);
    QPainter p(&glifo);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offsets centre the one-pixel outline on whole pixels, keeping it sharp under
    // antialiasing. With y 1 and 10 the boxes span 1.5 to 8.5 and 10.5 to 17.5.
    const auto caixa = [&p](int y, Marca marca) {
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, y + 0.5, 8, 7));
        if (marca == Marca::Nao)
            return;
        QPainterPath visto;
        visto.moveTo(4, y + 4);
        visto.lineTo(6, y + 6);
        visto.lineTo(10, y + 1);
        p.setPen(QPen(QColor(0, 128, 0), 1.6));
        p.drawPath(visto);
    };
    caixa(1, primeira);
    caixa(10, segunda);
    // A ticked box leaves the green pen set, so black is chosen again.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(13, 5, 17, 5);
    p.drawLine(13, 14, 17, 14);
    return glifo;
}

} // namespace

QPixmap GlifoSelecionarTodos()
{
    return caixas(Marca::Sim, Marca::Sim);
}

QPixmap GlifoDesmarcarTodos()
{
    return caixas(Marca::Nao, Marca::Nao);
}

QPixmap GlifoInverterSelecao()
{
    return caixas(Marca::Sim, Marca::Nao);
}
