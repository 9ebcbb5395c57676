/*
 * Paints a 3D line or frame as paired strokes, one light and one dark. The style decides which of
 * the two colours comes first, the shape where the strokes run; setting either asks for a repaint.
 */
#include "platform/ui/Bevel.h"

#include "platform/ui/Colors.h"

#include <QPainter>

namespace korva::ui {

Bevel::Bevel(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    // Mouse events pass through to what lies under the bevel, so one laid over controls does not
    // block them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::setShape(BevelShape shape)
{
    m_shape = shape;
    update();
}

BevelShape Bevel::shape() const
{
    return m_shape;
}

void Bevel::setStyle(BevelStyle style)
{
    m_style = style;
    update();
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor light = systemColor(SystemColor::clBtnHighlight);
    const QColor dark = systemColor(SystemColor::clBtnShadow);
    // A lowered line is a dark line over a light one; a raised line the reverse.
    const QColor first = m_style == BevelStyle::Lowered ? dark : light;
    const QColor second = m_style == BevelStyle::Lowered ? light : dark;
    const QRect r = rect();
    auto line = [&painter](const QColor &color, QPoint from, QPoint to) {
        painter.setPen(color);
        painter.drawLine(from, to);
    };
    switch (m_shape) {
    case BevelShape::Box:
        // The second colour is drawn last and so takes the bottom-left and top-right corners,
        // where the strokes meet.
        line(first, r.topLeft(), r.topRight());
        line(first, r.topLeft(), r.bottomLeft());
        line(second, r.bottomLeft(), r.bottomRight());
        line(second, r.topRight(), r.bottomRight());
        break;
    case BevelShape::Frame:
        painter.setPen(first);
        // drawRect() strokes one pixel past the size it is given: for a widget 10 pixels wide, a
        // width of 9 covers columns 0 to 9.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(second);
        painter.drawRect(r.adjusted(1, 1, 0, 0));
        break;
    case BevelShape::TopLine:
        line(first, r.topLeft(), r.topRight());
        line(second, r.topLeft() + QPoint(0, 1), r.topRight() + QPoint(0, 1));
        break;
    case BevelShape::BottomLine:
        // QRect's bottom is the last row inside: with a height of 10 the pair fills rows 8 and 9.
        line(first, r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1));
        line(second, r.bottomLeft(), r.bottomRight());
        break;
    case BevelShape::LeftLine:
        line(first, r.topLeft(), r.bottomLeft());
        line(second, r.topLeft() + QPoint(1, 0), r.bottomLeft() + QPoint(1, 0));
        break;
    case BevelShape::RightLine:
        // Likewise the last two columns, 8 and 9 for a width of 10.
        line(first, r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0));
        line(second, r.topRight(), r.bottomRight());
        break;
    case BevelShape::Spacer:
        break;
    }
}

} // namespace korva::ui
