#pragma once

#include "platform/ui/Form.h"

#include <QObject>
#include <QWidget>

namespace korva::ui {

// The per-control events a screen binds (keys, entering and leaving, mouse), each run through the
// guard. Key handlers are run by the key router after the form's key preview.
class ControlEvents final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlEvents)

public:
    using Handler = Form::Handler;
    using KeyDownHandler = Form::KeyDownHandler;
    using KeyPressHandler = Form::KeyPressHandler;

    // The events of a control, created on first use and destroyed with it.
    static ControlEvents *of(QWidget *control);
    // nullptr when the control has no bound events.
    static ControlEvents *find(const QWidget *control);

    void setOnKeyDown(KeyDownHandler handler);
    void setOnKeyPress(KeyPressHandler handler);
    // Focus arriving from or leaving to another control of the same window; a window becoming
    // inactive (a modal box opening, for one) is neither.
    void setOnEnter(Handler handler);
    void setOnExit(Handler handler);
    void setOnMouseEnter(Handler handler);
    void setOnMouseLeave(Handler handler);
    void setOnClick(Handler handler);

    // Return false when the key was swallowed.
    bool keyDown(int &key, Qt::KeyboardModifiers modifiers);
    bool keyPress(QChar &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ControlEvents(QWidget *control);
    void run(const Handler &handler);

    QWidget *m_control;
    KeyDownHandler m_onKeyDown;
    KeyPressHandler m_onKeyPress;
    Handler m_onEnter;
    Handler m_onExit;
    Handler m_onMouseEnter;
    Handler m_onMouseLeave;
    Handler m_onClick;
};

} // namespace korva::ui
