#pragma once

#include <QString>

#include <sys/types.h>

namespace korva::test {

// A private X server (Xvfb) for the tests that check what a real display shows. Xvfb picks a free
// display number itself, so parallel test runs never share one. Stopped when the object goes.
class VirtualDisplay final
{
    Q_DISABLE_COPY_MOVE(VirtualDisplay)

public:
    VirtualDisplay();
    ~VirtualDisplay();

    bool isRunning() const;
    // ":N" while running.
    QString name() const;
    // Why the server could not start, for the skip message.
    QString failure() const;

private:
    void start();
    QString readDisplayNumber(int fd);

    pid_t m_pid = -1;
    QString m_name;
    QString m_failure;
};

} // namespace korva::test
