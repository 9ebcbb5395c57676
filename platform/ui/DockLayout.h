#pragma once

#include "platform/ui/FormTypes.h"

#include <QLayout>
#include <QList>
#include <QMargins>

namespace korva::ui {

// Lays out docked children (top and bottom first, then left and right, then the client) and keeps
// anchored children at their distances to the parent's edges. Other children keep their place.
class DockLayout final : public QLayout
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DockLayout)

public:
    explicit DockLayout(QWidget *parent);
    ~DockLayout() override;

    // The parent's dock layout, created on first use.
    static DockLayout *of(QWidget *parent);
    // Docks a child of the parent to one of its sides, in the order of the calls per side.
    static void dock(QWidget *child, Dock side);
    // Keeps the child's current distances to the given edges of its parent while it resizes.
    static void anchor(QWidget *child, Qt::Edges edges);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item;
        Dock side;
        Qt::Edges anchors;
        QMargins distances;
    };
    void place(QWidget *child, Dock side, Qt::Edges anchors);
    void layoutDocked(QRect &free, Dock side) const;
    void layoutAnchored(const QRect &area) const;

    QList<Entry> m_entries;
};

} // namespace korva::ui
