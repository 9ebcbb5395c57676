/*
 * Creates a pseudo-terminal pair and feeds bytes into its controlling side. The constructor opens
 * and unlocks that side, then opens the device side and makes it raw. A failing step goes through
 * fail(), which closes both ends and resets the descriptors, so write() and pendingAtDevice()
 * afterwards return false and -1.
 */
#include "platform/serial/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace korva {

PseudoTerminal::PseudoTerminal()
{
    // O_NOCTTY keeps the pair from becoming the controlling terminal of the process; O_NONBLOCK
    // makes a write to a full buffer fail instead of wait.
    m_controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_controller < 0) {
        fail("posix_openpt");
        return;
    }
    if (::grantpt(m_controller) != 0 || ::unlockpt(m_controller) != 0) {
        fail("unlockpt");
        return;
    }
    char name[128] = {};
    if (::ptsname_r(m_controller, name, sizeof name) != 0) {
        fail("ptsname_r");
        return;
    }
    m_devicePath = QString::fromLocal8Bit(name);
    m_device = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios tio{};
    if (m_device < 0 || ::tcgetattr(m_device, &tio) != 0) {
        fail("opening the device side");
        return;
    }
    ::cfmakeraw(&tio);
    // Raw mode keeps the terminal layer from echoing or translating the bytes on their way.
    if (::tcsetattr(m_device, TCSANOW, &tio) != 0)
        fail("tcsetattr");
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_device >= 0)
        ::close(m_device);
    if (m_controller >= 0)
        ::close(m_controller);
}

bool PseudoTerminal::write(QByteArrayView bytes)
{
    if (!isValid())
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(m_controller, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A full buffer ends here too. Bytes taken in earlier rounds stay delivered, so false does
        // not mean that nothing was sent.
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

int PseudoTerminal::pendingAtDevice() const
{
    int pending = 0;
    if (m_device < 0 || ::ioctl(m_device, FIONREAD, &pending) != 0)
        return -1;
    return pending;
}

void PseudoTerminal::fail(const char *step)
{
    // The message is built before the closes, which could change errno.
    m_error = QString::fromLatin1(step) + QStringLiteral(": ") +
              QString::fromLocal8Bit(std::strerror(errno));
    if (m_device >= 0)
        ::close(m_device);
    if (m_controller >= 0)
        ::close(m_controller);
    m_device = -1;
    m_controller = -1;
}

} // namespace korva
