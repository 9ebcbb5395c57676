#include "platform/ui/ScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace korva::ui {

namespace {

Cursor s_current = Cursor::Default;

Qt::CursorShape shapeOf(Cursor cursor)
{
    switch (cursor) {
    case Cursor::HourGlass:
        return Qt::WaitCursor;
    case Cursor::HandPoint:
        return Qt::PointingHandCursor;
    case Cursor::Default:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

void ScreenCursor::set(Cursor cursor)
{
    // One override of our own on Qt's stack, so the host's overrides stay untouched.
    const bool active = s_current != Cursor::Default;
    if (cursor == Cursor::Default) {
        if (active)
            QGuiApplication::restoreOverrideCursor();
    } else if (active) {
        QGuiApplication::changeOverrideCursor(QCursor(shapeOf(cursor)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(cursor)));
    }
    s_current = cursor;
}

Cursor ScreenCursor::current()
{
    return s_current;
}

} // namespace korva::ui
