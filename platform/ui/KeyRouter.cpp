#include "platform/ui/KeyRouter.h"

#include "platform/ui/ControlEvents.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace korva::ui {

namespace {

KeyRouter *s_router = nullptr;

bool isDialogKey(const QWidget *receiver, const QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return true;
    // A focused push button takes Enter as its click before anything else sees the key.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    return enter && qobject_cast<const QPushButton *>(receiver) != nullptr;
}

QChar characterOf(const QKeyEvent *event)
{
    if (event->modifiers().testFlag(Qt::AltModifier))
        return {};
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QChar(u'\r');
    const QString text = event->text();
    return text.size() == 1 ? text.at(0) : QChar();
}

bool triggerNearestMenu(QWidget *receiver, const QKeySequence &key)
{
    for (QWidget *widget = receiver; widget;
         widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        PopupMenu *menu = PopupMenu::of(widget);
        bool triggered = false;
        if (menu && (!guard(menu, [&] { triggered = menu->triggerShortcut(key); }) || triggered))
            return true;
    }
    return false;
}

} // namespace

KeyRouter::KeyRouter() : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("KeyRouter"));
    QCoreApplication::instance()->installEventFilter(this);
}

void KeyRouter::ensureInstalled()
{
    if (!s_router && QCoreApplication::instance()) {
        s_router = new KeyRouter;
        QObject::connect(s_router, &QObject::destroyed, [] { s_router = nullptr; });
    }
}

void KeyRouter::uninstall()
{
    delete s_router;
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        m_lastEvent = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(watched);
    // Qt offers an ignored key to each parent in turn; only the first receiver is routed.
    if (isPropagationOfLastKey(event, receiver))
        return false;
    m_lastEvent = event;
    m_lastReceiver = receiver;
    return route(receiver, static_cast<QKeyEvent *>(event));
}

bool KeyRouter::isPropagationOfLastKey(const QEvent *event, const QWidget *receiver) const
{
    return event == m_lastEvent && m_lastReceiver && receiver->isAncestorOf(m_lastReceiver);
}

bool KeyRouter::route(QWidget *receiver, QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Both Enter keys are one key to the screens, as they were to the original platform.
    int key = event->key() == Qt::Key_Enter ? int(Qt::Key_Return) : event->key();
    const QKeySequence sequence(QKeyCombination(modifiers, Qt::Key(key)));
    if (triggerNearestMenu(receiver, sequence))
        return true;
    if (isDialogKey(receiver, event))
        return false;

    const QPointer<QWidget> target(receiver);
    const QPointer<Form> form(qobject_cast<Form *>(receiver->window()));
    bool passed = true;
    if (form && (!guard(form, [&] { passed = form->previewKeyDown(key, modifiers); }) || !passed))
        return true;
    ControlEvents *events = target ? ControlEvents::find(target) : nullptr;
    if (events && (!guard(target, [&] { passed = events->keyDown(key, modifiers); }) || !passed))
        return true;

    QChar character = characterOf(event);
    if (character.isNull())
        return !target;
    if (form && (!guard(form, [&] { passed = form->previewKeyPress(character); }) || !passed))
        return true;
    events = target ? ControlEvents::find(target) : nullptr;
    if (events && (!guard(target, [&] { passed = events->keyPress(character); }) || !passed))
        return true;
    return !target;
}

} // namespace korva::ui
