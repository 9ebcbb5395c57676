#pragma once

#include <QListView>
#include <QRegion>

namespace korva::ui {

// A list view that repaints only the items that changed where the plain view would repaint its
// whole area: after a model reset (the old and the new items) and after a focus change (the
// current item's focus frame), while nothing else on it moved.
class PartialRepaintListView : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartialRepaintListView)

public:
    explicit PartialRepaintListView(QWidget *parent = nullptr);
    ~PartialRepaintListView() override;

    void setModel(QAbstractItemModel *model) override;

protected:
    void doItemsLayout() override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Where the item paints; its visual rectangle unless its delegate paints elsewhere.
    virtual QRect itemArea(const QModelIndex &index) const;

private:
    QRegion visibleItemsArea() const;
    template <typename Step> void changeFocus(Step step);

    QMetaObject::Connection m_aboutToReset;
    // Where the items showed before the last reset, until the new items are laid out.
    QRegion m_itemsBeforeReset;
    bool m_resetPending = false;
    int m_layouts = 0;
};

} // namespace korva::ui
