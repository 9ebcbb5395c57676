/*
 * Lays widgets out in a row from the left, below a two-pixel edge painted along the top. The bar
 * keeps weak pointers to the controls it is given, in the order they were added. Adding a control,
 * setting a button size or resizing the bar runs the same layout pass again; hiding or resizing a
 * control elsewhere does not start one from here.
 */
#include "platform/ui/ToolBar.h"

#include "platform/ui/Colors.h"

#include <QPainter>

namespace korva::ui {

namespace {
// The raised top edge the platform's tool bars draw above their buttons.
constexpr int topEdge = 2;
} // namespace

ToolBar::ToolBar(QWidget *parent, const QString &name) : Panel(parent, name)
{
    setBevelOuter(BevelCut::None);
}

void ToolBar::setButtonWidth(int width)
{
    m_buttonWidth = width;
    arrange();
}

int ToolBar::buttonWidth() const
{
    return m_buttonWidth;
}

void ToolBar::setButtonHeight(int height)
{
    m_buttonHeight = height;
    arrange();
}

int ToolBar::buttonHeight() const
{
    return m_buttonHeight;
}

void ToolBar::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

bool ToolBar::isFlat() const
{
    return m_flat;
}

void ToolBar::addControl(QWidget *control)
{
    control->setParent(this);
    m_controls.append(QPointer<QWidget>(control));
    arrange();
}

QWidget *ToolBar::addDivider(const QString &name, int width)
{
    auto *divider = new QWidget(this);
    divider->setObjectName(name);
    divider->resize(width, m_buttonHeight);
    addControl(divider);
    return divider;
}

QList<QWidget *> ToolBar::controls() const
{
    // Null entries left by controls destroyed elsewhere are skipped, and stay in m_controls.
    QList<QWidget *> alive;
    for (const QPointer<QWidget> &control : m_controls) {
        if (control)
            alive.append(control.data());
    }
    return alive;
}

void ToolBar::arrange()
{
    int left = 0;
    for (QWidget *control : controls()) {
        if (control->isHidden())
            continue;
        // Widths 1, 65 and 8 give left edges 0, 1 and 66; a hidden control takes no room.
        control->setGeometry(left, topEdge, control->width(), m_buttonHeight);
        left += control->width();
    }
}

void ToolBar::resizeEvent(QResizeEvent *event)
{
    Panel::resizeEvent(event);
    arrange();
}

void ToolBar::paintEvent(QPaintEvent *event)
{
    Panel::paintEvent(event);
    // Being flat drops only the two lines: arrange() still starts the controls at topEdge.
    if (m_flat)
        return;
    QPainter painter(this);
    painter.setPen(systemColor(SystemColor::clBtnShadow));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(systemColor(SystemColor::clBtnHighlight));
    painter.drawLine(0, 1, width() - 1, 1);
}

} // namespace korva::ui
