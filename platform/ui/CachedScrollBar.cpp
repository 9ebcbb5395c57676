/*
 * Paints an idle scroll bar from a stored picture. Each idle paint gathers what the look depends
 * on and compares it with the values the picture was made from; only a difference, or having no
 * picture yet, makes the style draw again. Live painting goes past the picture and leaves it as it
 * was.
 */
#include "platform/ui/CachedScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace korva::ui {

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

CachedScrollBar::~CachedScrollBar() = default;

void CachedScrollBar::paintEvent(QPaintEvent *event)
{
    // Pressed or under the mouse, the style shows which part is active: drawn live.
    if (m_pressed || underMouse()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const Look look{
        option.rect,       option.state,    option.direction,      option.palette.cacheKey(),
        option.minimum,    option.maximum,  option.sliderPosition, option.sliderValue,
        option.singleStep, option.pageStep, option.upsideDown,     style(),
        devicePixelRatio()};
    if (m_picture.isNull() || !(look == m_look)) {
        // Sized in device pixels: a bar of 17 by 200 at scale 2 needs 34 by 400. The ratio set
        // next lets the style keep drawing in logical coordinates.
        m_picture = QImage(option.rect.size() * look.scale, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(look.scale);
        // A new QImage holds undefined pixels.
        m_picture.fill(Qt::transparent);
        QPainter painter(&m_picture);
        // Unlike a painter opened on the widget, one on an image does not take over its pen,
        // background and font.
        painter.setPen(palette().color(foregroundRole()));
        painter.setBackground(palette().brush(backgroundRole()));
        painter.setFont(font());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        m_look = look;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}

void CachedScrollBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    QScrollBar::mousePressEvent(event);
}

void CachedScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollBar::mouseReleaseEvent(event);
    // With another button still held the bar stays live.
    m_pressed = event->buttons() != Qt::NoButton;
    update();
}

} // namespace korva::ui
