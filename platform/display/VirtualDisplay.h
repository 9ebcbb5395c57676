#pragma once

#include <QString>

#include <sys/types.h>

namespace korva::display {

// A private X server (Xvfb), for the tests and the demo host to show windows as a display does.
// Xvfb picks a free display number itself, so parallel runs never share one. Stopped when the
// object goes.
class VirtualDisplay final
{
    Q_DISABLE_COPY_MOVE(VirtualDisplay)

public:
    VirtualDisplay();
    ~VirtualDisplay();

    bool isRunning() const;
    // ":N" while running.
    QString name() const;
    // Why the server could not start.
    QString failure() const;
    // Points Qt at this display, on the xcb platform. Call before the application is made.
    void useForQt() const;

private:
    void start();
    QString readDisplayNumber(int fd);

    pid_t m_pid = -1;
    QString m_name;
    QString m_failure;
};

} // namespace korva::display
