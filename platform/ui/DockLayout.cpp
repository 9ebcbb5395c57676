#include "platform/ui/DockLayout.h"

#include <QWidget>

#include <stdexcept>

namespace korva::ui {

DockLayout::DockLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

DockLayout::~DockLayout()
{
    for (const Entry &entry : std::as_const(m_entries))
        delete entry.item;
}

DockLayout *DockLayout::of(QWidget *parent)
{
    if (auto *existing = qobject_cast<DockLayout *>(parent->layout()))
        return existing;
    if (parent->layout())
        throw std::logic_error("The parent already has a layout of another kind");
    return new DockLayout(parent);
}

void DockLayout::dock(QWidget *child, Dock side)
{
    of(child->parentWidget())->place(child, side, {});
}

void DockLayout::anchor(QWidget *child, Qt::Edges edges)
{
    of(child->parentWidget())->place(child, Dock::None, edges);
}

void DockLayout::place(QWidget *child, Dock side, Qt::Edges anchors)
{
    const QRect parentRect = parentWidget()->rect();
    const QRect rect = child->geometry();
    const QMargins distances(rect.left(), rect.top(), parentRect.right() - rect.right(),
                             parentRect.bottom() - rect.bottom());
    for (Entry &entry : m_entries) {
        if (entry.item->widget() == child) {
            entry = Entry{entry.item, side, anchors, distances};
            invalidate();
            return;
        }
    }
    addChildWidget(child);
    m_entries.append(Entry{new QWidgetItem(child), side, anchors, distances});
    invalidate();
}

void DockLayout::addItem(QLayoutItem *item)
{
    m_entries.append(Entry{item, Dock::None, {}, {}});
}

QLayoutItem *DockLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *DockLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

int DockLayout::count() const
{
    return int(m_entries.size());
}

QSize DockLayout::sizeHint() const
{
    return parentWidget() ? parentWidget()->size() : QSize();
}

QSize DockLayout::minimumSize() const
{
    return {0, 0};
}

void DockLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    for (Dock side : {Dock::Top, Dock::Bottom, Dock::Left, Dock::Right, Dock::Client})
        layoutDocked(free, side);
    layoutAnchored(parentWidget()->rect());
}

void DockLayout::layoutDocked(QRect &free, Dock side) const
{
    for (const Entry &entry : m_entries) {
        QWidget *widget = entry.item->widget();
        if (entry.side != side || !widget || widget->isHidden())
            continue;
        const int height = widget->height();
        const int width = widget->width();
        switch (side) {
        case Dock::Top:
            widget->setGeometry(free.left(), free.top(), free.width(), height);
            free.setTop(free.top() + height);
            break;
        case Dock::Bottom:
            widget->setGeometry(free.left(), free.bottom() + 1 - height, free.width(), height);
            free.setBottom(free.bottom() - height);
            break;
        case Dock::Left:
            widget->setGeometry(free.left(), free.top(), width, free.height());
            free.setLeft(free.left() + width);
            break;
        case Dock::Right:
            widget->setGeometry(free.right() + 1 - width, free.top(), width, free.height());
            free.setRight(free.right() - width);
            break;
        case Dock::Client:
            widget->setGeometry(free);
            break;
        case Dock::None:
            break;
        }
    }
}

void DockLayout::layoutAnchored(const QRect &area) const
{
    for (const Entry &entry : m_entries) {
        QWidget *widget = entry.item->widget();
        if (entry.side != Dock::None || !entry.anchors || !widget)
            continue;
        QRect rect = widget->geometry();
        const QMargins &d = entry.distances;
        if (entry.anchors.testFlag(Qt::LeftEdge) && entry.anchors.testFlag(Qt::RightEdge))
            rect.setWidth(area.width() - d.left() - d.right());
        else if (entry.anchors.testFlag(Qt::RightEdge))
            rect.moveLeft(area.right() - d.right() - rect.width() + 1);
        if (entry.anchors.testFlag(Qt::TopEdge) && entry.anchors.testFlag(Qt::BottomEdge))
            rect.setHeight(area.height() - d.top() - d.bottom());
        else if (entry.anchors.testFlag(Qt::BottomEdge))
            rect.moveTop(area.bottom() - d.bottom() - rect.height() + 1);
        widget->setGeometry(rect);
    }
}

} // namespace korva::ui
