#include "platform/ui/PopupMenu.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

namespace korva::ui {

namespace {
const char *const attachedMenuProperty = "korvaPopupMenu";
const char *const shortcutProperty = "korvaShortcut";
} // namespace

PopupMenu::PopupMenu(QWidget *owner, const QString &name) : QMenu(owner)
{
    setObjectName(name);
}

QAction *PopupMenu::addItem(const QString &name, const QString &caption,
                            const QKeySequence &shortcut)
{
    // The shortcut is shown but not registered with Qt: the key router gives it to the nearest
    // menu only, as the platform did.
    QString text = caption;
    if (!shortcut.isEmpty())
        text += u'\t' + shortcut.toString(QKeySequence::NativeText);
    QAction *item = addAction(text);
    item->setObjectName(name);
    item->setProperty(shortcutProperty, QVariant::fromValue(shortcut));
    m_items.append(item);
    return item;
}

QAction *PopupMenu::item(const QString &name) const
{
    for (QAction *candidate : m_items) {
        if (candidate->objectName() == name)
            return candidate;
    }
    return nullptr;
}

QKeySequence PopupMenu::shortcutOf(const QAction *item)
{
    return item ? item->property(shortcutProperty).value<QKeySequence>() : QKeySequence();
}

void PopupMenu::attachTo(QWidget *control)
{
    control->setProperty(attachedMenuProperty, QVariant::fromValue(QPointer<QObject>(this)));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        control, &QWidget::customContextMenuRequested, this,
        [this, control](const QPoint &position) { popup(control->mapToGlobal(position)); });
}

PopupMenu *PopupMenu::of(const QWidget *control)
{
    const QVariant attached = control->property(attachedMenuProperty);
    return attached.isValid() ? qobject_cast<PopupMenu *>(attached.value<QPointer<QObject>>())
                              : nullptr;
}

bool PopupMenu::triggerShortcut(const QKeySequence &key)
{
    if (key.isEmpty())
        return false;
    const QPointer<PopupMenu> self(this);
    const QList<QAction *> items = m_items;
    for (QAction *item : items) {
        if (shortcutOf(item) != key)
            continue;
        // A hidden item still triggers; one disabled on purpose does not, and QAction knows which.
        bool fired = false;
        const QPointer<QAction> guardItem(item);
        const auto probe =
            QObject::connect(item, &QAction::triggered, item, [&fired] { fired = true; });
        item->trigger();
        if (!self || !guardItem)
            return true;
        QObject::disconnect(probe);
        if (fired)
            return true;
    }
    return false;
}

} // namespace korva::ui
