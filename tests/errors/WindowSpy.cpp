#include "WindowSpy.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

WindowSpy::WindowSpy()
{
    qApp->installEventFilter(this);
}

WindowSpy::~WindowSpy()
{
    qApp->removeEventFilter(this);
}

int WindowSpy::shown(const char *className) const
{
    return m_shown.value(className);
}

int WindowSpy::released(const char *className) const
{
    return m_released.value(className);
}

bool WindowSpy::eventFilter(QObject *watched, QEvent *event)
{
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (widget && widget->isWindow()) {
        if (event->type() == QEvent::Show)
            count(m_shown, watched);
        else if (event->type() == QEvent::DeferredDelete)
            count(m_released, watched);
    }
    return false;
}

void WindowSpy::count(QHash<QByteArray, int> &counts, const QObject *object)
{
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass())
        ++counts[meta->className()];
}
