#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenu>

class QAction;

namespace korva::ui {

// A context menu. Attached to controls, it opens on their context-menu request, and the key
// router gives it the shortcut keys pressed in them or in their children. Hidden items keep their
// shortcuts; disabled items do not.
class PopupMenu final : public QMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PopupMenu)

public:
    explicit PopupMenu(QWidget *owner, const QString &name = {});

    // Handlers bind to the item's triggered() through korva::ui::connect.
    QAction *addItem(const QString &name, const QString &caption,
                     const QKeySequence &shortcut = {});
    QAction *item(const QString &name) const;
    static QKeySequence shortcutOf(const QAction *item);

    void attachTo(QWidget *control);
    // The menu attached to this very control, or nullptr.
    static PopupMenu *of(const QWidget *control);

    // Clicks the first enabled item with this shortcut; false when there is none.
    bool triggerShortcut(const QKeySequence &key);
    // Names every item's shortcut in the module's active language; done each time it opens.
    void nameShortcuts();

private:
    static void nameShortcut(QAction *item);

    QList<QAction *> m_items;
};

} // namespace korva::ui
