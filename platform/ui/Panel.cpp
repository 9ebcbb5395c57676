#include "platform/ui/Panel.h"

#include "platform/ui/Colors.h"

#include <QPainter>

namespace korva::ui {

namespace {

// Draws a bevel of the given width inside rect and shrinks rect by it.
void drawBevel(QPainter &painter, QRect &rect, BevelCut cut, int width)
{
    if (cut == BevelCut::None)
        return;
    const QColor light = systemColor(SystemColor::clBtnHighlight);
    const QColor dark = systemColor(SystemColor::clBtnShadow);
    const QColor topLeft = cut == BevelCut::Raised ? light : dark;
    const QColor bottomRight = cut == BevelCut::Raised ? dark : light;
    for (int i = 0; i < width; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        rect.adjust(1, 1, -1, -1);
    }
}

} // namespace

Panel::Panel(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    setColor(systemColor(SystemColor::clBtnFace));
    updateFrame();
}

void Panel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

QString Panel::caption() const
{
    return m_caption;
}

void Panel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Panel::setBevelOuter(BevelCut cut)
{
    m_bevelOuter = cut;
    updateFrame();
}

void Panel::setBevelInner(BevelCut cut)
{
    m_bevelInner = cut;
    updateFrame();
}

void Panel::setBevelWidth(int width)
{
    m_bevelWidth = width;
    updateFrame();
}

void Panel::setBorderWidth(int width)
{
    m_borderWidth = width;
    updateFrame();
}

void Panel::setColor(const QColor &color)
{
    setBackgroundColor(this, color);
    update();
}

QColor Panel::color() const
{
    return palette().color(QPalette::Window);
}

int Panel::frameWidth() const
{
    const int outer = m_bevelOuter == BevelCut::None ? 0 : m_bevelWidth;
    const int inner = m_bevelInner == BevelCut::None ? 0 : m_bevelWidth;
    return outer + m_borderWidth + inner;
}

void Panel::updateFrame()
{
    // Docked children sit inside the bevels and the border.
    const int width = frameWidth();
    setContentsMargins(width, width, width, width);
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect rect = this->rect();
    painter.fillRect(rect, color());
    drawBevel(painter, rect, m_bevelOuter, m_bevelWidth);
    rect.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    drawBevel(painter, rect, m_bevelInner, m_bevelWidth);
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect, int(m_alignment) | Qt::TextWordWrap, m_caption);
}

} // namespace korva::ui
