/*
 * Binds handlers to a control from outside, through a child object that filters the control's
 * events. of() returns the existing child or creates one, so the handlers of a control gather in
 * one place, and binding an event again replaces its earlier handler. Focus and mouse handlers
 * start from eventFilter() and run inside guard(); key handlers run only when keyDown() or
 * keyPress() is called, and directly.
 */
#include "platform/ui/ControlEvents.h"

#include "platform/ui/Guard.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace korva::ui {

namespace {

// False when the focus moved because a window was activated or deactivated or a popup, such as a
// menu, opened or closed.
bool isWithinWindow(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

} // namespace

ControlEvents::ControlEvents(QWidget *control) : QObject(control), m_control(control)
{
    setObjectName(QStringLiteral("ControlEvents"));
    control->installEventFilter(this);
}

ControlEvents *ControlEvents::of(QWidget *control)
{
    if (ControlEvents *events = find(control))
        return events;
    return new ControlEvents(control);
}

ControlEvents *ControlEvents::find(const QWidget *control)
{
    // Direct children only: a deeper search on a container could return the events of a control
    // inside it.
    return control ? control->findChild<ControlEvents *>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void ControlEvents::setOnKeyDown(KeyDownHandler handler)
{
    m_onKeyDown = std::move(handler);
}

void ControlEvents::setOnKeyPress(KeyPressHandler handler)
{
    m_onKeyPress = std::move(handler);
}

void ControlEvents::setOnEnter(Handler handler)
{
    m_onEnter = std::move(handler);
}

void ControlEvents::setOnExit(Handler handler)
{
    m_onExit = std::move(handler);
}

void ControlEvents::setOnMouseEnter(Handler handler)
{
    m_onMouseEnter = std::move(handler);
}

void ControlEvents::setOnMouseLeave(Handler handler)
{
    m_onMouseLeave = std::move(handler);
}

void ControlEvents::setOnClick(Handler handler)
{
    m_onClick = std::move(handler);
}

bool ControlEvents::keyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (m_onKeyDown)
        m_onKeyDown(m_control, key, modifiers);
    // The handler gets the key by reference: setting it to 0 swallows it, and another value
    // reaches the caller in its place.
    return key != 0;
}

bool ControlEvents::keyPress(QChar &key)
{
    if (m_onKeyPress)
        m_onKeyPress(m_control, key);
    // Here the null character is what marks a swallowed key.
    return !key.isNull();
}

void ControlEvents::run(const Handler &handler)
{
    // Calling an empty std::function would throw, so an unbound event is skipped.
    if (handler)
        guard(m_control, [&] { handler(m_control); });
}

bool ControlEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (isWithinWindow(static_cast<QFocusEvent *>(event)))
            run(m_onEnter);
        break;
    case QEvent::FocusOut:
        if (isWithinWindow(static_cast<QFocusEvent *>(event)))
            run(m_onExit);
        break;
    case QEvent::Enter:
        run(m_onMouseEnter);
        break;
    case QEvent::Leave:
        run(m_onMouseLeave);
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release outside the control is no click: at a width of 50, x must lie within 0 to 49.
        if (mouse->button() == Qt::LeftButton &&
            m_control->rect().contains(mouse->position().toPoint()))
            run(m_onClick);
        break;
    }
    default:
        break;
    }
    // Nothing is consumed, so the control still gets the event after the handler has run.
    return false;
}

} // namespace korva::ui
