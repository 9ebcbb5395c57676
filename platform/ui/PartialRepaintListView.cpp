#include "platform/ui/PartialRepaintListView.h"

namespace korva::ui {

PartialRepaintListView::PartialRepaintListView(QWidget *parent) : QListView(parent) {}

PartialRepaintListView::~PartialRepaintListView() = default;

void PartialRepaintListView::setModel(QAbstractItemModel *model)
{
    disconnect(m_aboutToReset);
    QListView::setModel(model);
    if (!model)
        return;
    m_aboutToReset = connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_resetPending)
            m_itemsBeforeReset = visibleItemsArea();
        m_resetPending = true;
    });
}

QRect PartialRepaintListView::itemArea(const QModelIndex &index) const
{
    return visualRect(index);
}

QRegion PartialRepaintListView::visibleItemsArea() const
{
    QRegion area;
    const QRect visible = viewport()->rect();
    const QAbstractItemModel *items = model();
    for (int row = 0; items && row < items->rowCount(rootIndex()); ++row) {
        const QRect item = itemArea(items->index(row, modelColumn(), rootIndex()));
        if (item.top() > visible.bottom())
            break;
        area += item.intersected(visible);
    }
    return area;
}

void PartialRepaintListView::doItemsLayout()
{
    ++m_layouts;
    if (!m_resetPending || !viewport()->isVisible()) {
        m_resetPending = false;
        QListView::doItemsLayout();
        return;
    }
    // After a reset the view would repaint its whole area, though outside the old and the new
    // items it stays the same blank; only those items are repainted.
    m_resetPending = false;
    QWidget *area = viewport();
    const QSize sizeBefore = area->size();
    const QPoint offsetBefore(horizontalOffset(), verticalOffset());
    const bool alreadySuspended = area->testAttribute(Qt::WA_UpdatesDisabled);
    area->setAttribute(Qt::WA_UpdatesDisabled, true);
    QListView::doItemsLayout();
    area->setAttribute(Qt::WA_UpdatesDisabled, alreadySuspended);
    // A resize or a scroll moves what shows: then all of it is repainted.
    if (area->size() != sizeBefore || QPoint(horizontalOffset(), verticalOffset()) != offsetBefore)
        area->update();
    else
        area->update(m_itemsBeforeReset + visibleItemsArea());
    m_itemsBeforeReset = QRegion();
}

// Gaining or losing focus changes only the focus frame of the current item, yet the view would
// repaint its whole area; while nothing else moved, only that item is repainted.
template <typename Step> void PartialRepaintListView::changeFocus(Step step)
{
    QWidget *area = viewport();
    if (!isVisible() || testAttribute(Qt::WA_UpdatesDisabled) ||
        area->testAttribute(Qt::WA_UpdatesDisabled)) {
        step();
        return;
    }
    const QPersistentModelIndex current = currentIndex();
    const QSize sizeBefore = area->size();
    const QPoint offsetBefore(horizontalOffset(), verticalOffset());
    const int layoutsBefore = m_layouts;
    setAttribute(Qt::WA_UpdatesDisabled, true);
    area->setAttribute(Qt::WA_UpdatesDisabled, true);
    step();
    area->setAttribute(Qt::WA_UpdatesDisabled, false);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    if (m_layouts != layoutsBefore || currentIndex() != current || area->size() != sizeBefore ||
        QPoint(horizontalOffset(), verticalOffset()) != offsetBefore) {
        update();
        area->update();
    } else if (current.isValid()) {
        area->update(itemArea(current));
    }
}

void PartialRepaintListView::focusInEvent(QFocusEvent *event)
{
    changeFocus([&] { QListView::focusInEvent(event); });
}

void PartialRepaintListView::focusOutEvent(QFocusEvent *event)
{
    changeFocus([&] { QListView::focusOutEvent(event); });
}

} // namespace korva::ui
