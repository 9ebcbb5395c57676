#pragma once

#include "host/ReaderStep.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// The virtual reader's steps in the window, each played once an inquiry is reading and the step
// before it has come about (a code handled, the reader seen gone or back): codes sent before any
// inquiry listens would be lost.
class WindowedReaderSteps final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowedReaderSteps)

public:
    using Play = std::function<bool(const ReaderStep &step)>;

    WindowedReaderSteps(Play play, QList<ReaderStep> steps);
    ~WindowedReaderSteps() override;

private:
    void check();
    bool cameAbout(const QObject *port) const;

    Play m_play;
    QList<ReaderStep> m_steps;
    qsizetype m_next = 0;
    bool m_waiting = false;
    QPointer<QObject> m_port;
    int m_handledBefore = 0;
    QTimer m_poll;
};
