#include "platform/ui/BandedScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace korva::ui {

namespace {

// Below the span count from which the raster engine splits a fill across threads.
constexpr int rowsPerBand = 64;

} // namespace

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

BandedScrollBar::~BandedScrollBar() = default;

void BandedScrollBar::paintEvent(QPaintEvent *event)
{
    // Pressed or under the mouse, the style shows which part is active: Qt's own paint knows it.
    if (m_pressed || underMouse()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (int top = dirty.top(); top <= dirty.bottom(); top += rowsPerBand) {
        painter.setClipRect(QRect(dirty.left(), top, dirty.width(), rowsPerBand) & dirty);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    }
}

void BandedScrollBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    QScrollBar::mousePressEvent(event);
}

void BandedScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollBar::mouseReleaseEvent(event);
    m_pressed = event->buttons() != Qt::NoButton;
    update();
}

} // namespace korva::ui
