/*
 * Runs a private Xvfb server for as long as the object lives. Construction forks the server and
 * waits for the display number it writes to a pipe; then either the name or the failure text is
 * set. useForQt() points Qt at the display through the environment, so it has to be called before
 * the application object is created.
 */
#include "platform/display/VirtualDisplay.h"

#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace korva::display {

namespace {

constexpr int startTimeoutMs = 10000;

[[noreturn]] void runServer(const QByteArray &program, int displayFd)
{
    // The server goes with the test, also when the test crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    const QByteArray fd = QByteArray::number(displayFd);
    // With -displayfd the server picks a free display itself and writes its number to the pipe,
    // whose descriptor stays open across exec.
    execl(program.constData(), program.constData(), "-displayfd", fd.constData(), "-screen", "0",
          "1280x1024x24", "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
    // Reached only when exec fails. _exit() skips the exit handlers and buffers copied from the
    // parent.
    _exit(127);
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    start();
}

VirtualDisplay::~VirtualDisplay()
{
    // kill() with 0 or -1 would signal a whole group of processes instead of one server.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

bool VirtualDisplay::isRunning() const
{
    return !m_name.isEmpty();
}

QString VirtualDisplay::name() const
{
    return m_name;
}

QString VirtualDisplay::failure() const
{
    return m_failure;
}

void VirtualDisplay::useForQt() const
{
    qputenv("DISPLAY", m_name.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    // A private display has no desktop bus; without an address libdbus would look for one through
    // the display (X11 autolaunch).
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void VirtualDisplay::start()
{
    const QString program = QStandardPaths::findExecutable(u"Xvfb"_s);
    if (program.isEmpty()) {
        m_failure = u"Xvfb is not installed (Debian package xvfb; scripts/install-deps)"_s;
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        m_failure = u"no pipe for Xvfb's display number"_s;
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        runServer(program.toLocal8Bit(), fds[1]);
    }
    // The parent must drop its write end, or reading would not see the end of the pipe when the
    // server dies.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        m_failure = u"Xvfb could not be started"_s;
        return;
    }
    const QString number = readDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.isEmpty()) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        // The process is already reaped; the destructor must not signal a number the system may
        // have given to another.
        m_pid = -1;
        return;
    }
    m_name = u':' + number;
}

QString VirtualDisplay::readDisplayNumber(int fd)
{
    // Xvfb writes the number and a line break once it accepts clients.
    QByteArray line;
    // The number may come in pieces, and the time limit applies to each wait. "99" and a line
    // break end the loop and give the name ":99".
    while (!line.endsWith('\n')) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, startTimeoutMs) <= 0) {
            m_failure = u"Xvfb gave no display number within %1 ms"_s.arg(startTimeoutMs);
            return {};
        }
        char buffer[16];
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read <= 0) {
            m_failure = u"Xvfb stopped before it took a display"_s;
            return {};
        }
        line.append(buffer, read);
    }
    return QString::fromLatin1(line.trimmed());
}

} // namespace korva::display
