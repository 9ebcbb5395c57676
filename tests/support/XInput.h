#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// Input through the X server, as a user's mouse and keyboard give it (xdotool's XTEST events).
// Each call returns an empty text, or why the events could not be sent. The events reach the
// widgets once the event loop reads them: wait on what they change (QTRY_*).
namespace korva::test::xinput {

// A click of the button at that point of the widget (its centre by default).
QString click(const QWidget *widget, QPoint at = {-1, -1}, Qt::MouseButton button = Qt::LeftButton);
// Wheel notches over that point of the widget: positive up, negative down.
QString wheel(const QWidget *widget, int notches, QPoint at = {-1, -1});
// Typed into the window that has the keyboard focus.
QString type(const QString &text);
// X key names, for instance "Return", "F9", "Escape", "Down".
QString keys(const QStringList &names);
// Takes the window off the screen and puts it back, as a window manager's minimize and restore
// do, without the widgets being hidden.
QString unmapAndMap(const QWidget *window);
// Moves the pointer away from every window, so nothing is drawn as under the mouse.
QString parkPointer();

} // namespace korva::test::xinput

#define KORVA_XINPUT(call)                                                                         \
    do {                                                                                           \
        const QString failure = korva::test::xinput::call;                                         \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                          \
    } while (false)
