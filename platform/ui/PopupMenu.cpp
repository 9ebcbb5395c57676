#include "platform/ui/PopupMenu.h"

#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/KeyNames.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

namespace korva::ui {

namespace {
const char *const attachedMenuProperty = "korvaPopupMenu";
const char *const shortcutProperty = "korvaShortcut";
const char *const captionProperty = "korvaCaption";
} // namespace

PopupMenu::PopupMenu(QWidget *owner, const QString &name) : QMenu(owner)
{
    setObjectName(name);
    connect(this, &QMenu::aboutToShow, this, &PopupMenu::nameShortcuts);
}

QAction *PopupMenu::addItem(const QString &name, const QString &caption,
                            const QKeySequence &shortcut)
{
    // The shortcut is shown but not registered with Qt: the key router gives it to the nearest
    // menu only, as the platform did.
    QAction *item = addAction(caption);
    item->setObjectName(name);
    item->setProperty(captionProperty, caption);
    item->setProperty(shortcutProperty, QVariant::fromValue(shortcut));
    m_items.append(item);
    nameShortcut(item);
    return item;
}

void PopupMenu::nameShortcuts()
{
    for (QAction *item : std::as_const(m_items))
        nameShortcut(item);
}

void PopupMenu::nameShortcut(QAction *item)
{
    // The language is the one active when the menu opens: the module learns it after its
    // menus exist.
    const i18n::LanguageDispatcher *language = i18n::LanguageDispatcher::current();
    const QKeySequence shortcut = shortcutOf(item);
    QString text = item->property(captionProperty).toString();
    if (!shortcut.isEmpty())
        text += u'\t' +
                keySequenceText(shortcut, language ? language->activeLanguageName() : QString());
    item->setText(text);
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
