/*
 * Runs one serial device on its own thread and paces it by acknowledgement. openPort() starts
 * run() and blocks until finishOpening() publishes the outcome. The thread then polls the device
 * together with a wake-up pipe, reads a batch, hands it to the sink and sleeps until acknowledge()
 * or stop(). m_mutex guards the opening result and the acknowledgement and stop flags, and
 * m_changed announces changes to them. While the thread sleeps on a batch, purge() can use the
 * descriptor from another thread.
 */
#include "platform/serial/PortReader.h"

#include "platform/serial/SerialPortError.h"

#include <QFile>
#include <QSerialPort>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace korva {

namespace {

QSerialPort::Parity qtParity(Parity parity)
{
    switch (parity) {
    case Parity::Odd:
        return QSerialPort::OddParity;
    case Parity::Even:
        return QSerialPort::EvenParity;
    case Parity::Mark:
        return QSerialPort::MarkParity;
    case Parity::Space:
        return QSerialPort::SpaceParity;
    case Parity::None:
        break;
    }
    return QSerialPort::NoParity;
}

// Linux has no 1.5 stop bits setting: with 5 data bits a UART sends 1.5 when asked for 2.
QSerialPort::StopBits qtStopBits(StopBits stopBits)
{
    return stopBits == StopBits::One ? QSerialPort::OneStop : QSerialPort::TwoStop;
}

QString systemError(const QString &what)
{
    // Reads errno, so it has to be called on the thread of the failed call and before anything
    // else can change the value.
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Linux ties RTS handshake and CTS output flow to one flag and has no DSR output flow.
bool applyFlowControl(int handle, const FlowControl &flow, QString &error)
{
    termios tio{};
    if (::tcgetattr(handle, &tio) != 0) {
        error = systemError(QStringLiteral("reading the line settings"));
        return false;
    }
    // Either request sets the shared flag, so outCtsFlow alone also brings the RTS handshake.
    const bool rtsCts = flow.outCtsFlow || flow.rts == RtsControl::Handshake;
    tio.c_cflag = rtsCts ? (tio.c_cflag | CRTSCTS) : (tio.c_cflag & ~tcflag_t(CRTSCTS));
    tio.c_iflag = flow.xonXoffOut ? (tio.c_iflag | IXON) : (tio.c_iflag & ~tcflag_t(IXON));
    tio.c_iflag = flow.xonXoffIn ? (tio.c_iflag | IXOFF) : (tio.c_iflag & ~tcflag_t(IXOFF));
    // With IXANY off, output paused by XOFF resumes on XON and not on whatever byte comes next.
    tio.c_iflag &= ~tcflag_t(IXANY);
    if (::tcsetattr(handle, TCSANOW, &tio) != 0) {
        error = systemError(QStringLiteral("setting the flow control"));
        return false;
    }
    return true;
}

// Devices without modem lines (a pseudo-terminal, for one) refuse these; the port still works.
void applyModemLines(QSerialPort &port, const FlowControl &flow)
{
    if (flow.dtr != DtrControl::Handshake)
        port.setDataTerminalReady(flow.dtr == DtrControl::Enable);
    // RTS is set by hand only for a fixed level; under Handshake it belongs to the driver, and
    // Toggle leaves it alone as well.
    if (flow.rts == RtsControl::Enable || flow.rts == RtsControl::Disable)
        port.setRequestToSend(flow.rts == RtsControl::Enable);
    port.clearError();
}

bool isCharacterDevice(const QString &path)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a stable name that links to the device passes.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

} // namespace

PortReader::PortReader(const QString &devicePath, const PortSettings &settings, BatchSink sink,
                       LossSink lost)
    : m_devicePath(devicePath), m_settings(settings), m_sink(std::move(sink)),
      m_lost(std::move(lost))
{
    setObjectName(QStringLiteral("serial reader"));
    // Non-blocking, so that stop() cannot hang on the write. A failure is kept as -1 and makes the
    // later opening fail.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

PortReader::~PortReader()
{
    // The thread must have ended before the pipe is closed, because it polls the read end.
    stop();
    for (const int end : m_wake) {
        if (end >= 0)
            ::close(end);
    }
}

void PortReader::openPort()
{
    start();
    std::unique_lock lock(m_mutex);
    // The wait tests a flag, so an opening that finishes before the wait begins is not missed.
    m_changed.wait(lock, [this] { return m_openingDone; });
    if (m_openError.isEmpty())
        return;
    const QString error = m_openError;
    lock.unlock();
    // After a failed opening run() returns by itself, so joining needs no stop().
    wait();
    throw SerialPortError(error);
}

void PortReader::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        // The flag is set before both wake-ups: the notification ends a wait for acknowledgement,
        // the pipe ends a poll. Notified first, the thread could find the flag still unset and go
        // back to sleep.
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_wake[1] >= 0) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &wake, 1);
    }
    wait();
}

void PortReader::acknowledge()
{
    {
        const std::lock_guard lock(m_mutex);
        m_waitingForAcknowledge = false;
    }
    m_changed.notify_all();
}

QByteArray PortReader::purge()
{
    const int handle = m_handle;
    if (handle < 0)
        throw SerialPortError(QStringLiteral("The port is not open"));
    // With a batch outstanding the thread stays in deliver(), so it does not compete for the bytes
    // read below. The caller must not acknowledge before this function returns.
    if (!waitsForAcknowledge())
        throw SerialPortError(QStringLiteral("The port is purged only while a batch is handled"));
    if (::tcflush(handle, TCOFLUSH) != 0)
        throw SerialPortError(systemError(QStringLiteral("purging the port")));
    // Read rather than flushed: what a flush drops unseen could leave the collector mid-packet.
    int pending = 0;
    if (::ioctl(handle, FIONREAD, &pending) != 0)
        throw SerialPortError(systemError(QStringLiteral("purging the port")));
    // The size is fixed by what was pending at the ioctl; bytes that arrive later stay in the
    // driver for the normal reading.
    QByteArray thrownAway(qMax(0, pending), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < thrownAway.size()) {
        const ssize_t read = ::read(handle, thrownAway.data() + got, thrownAway.size() - got);
        if (read < 0 && errno == EINTR)
            continue;
        // A port that fails here is found lost by the thread once it reads on.
        if (read <= 0)
            break;
        got += read;
    }
    thrownAway.truncate(got);
    // Filtered as in deliver(), so the collector sees the same kind of stream whichever way the
    // bytes come.
    dropNullsIfAsked(thrownAway);
    return thrownAway;
}

void PortReader::run()
{
    QSerialPort port;
    QString error;
    const bool opened = openAndConfigure(port, error);
    // Called on failure too, because openPort() sleeps until the outcome is published.
    finishOpening(error, opened ? int(port.handle()) : -1);
    if (!opened)
        return;
    const QString lost = readUntilStoppedOrLost(int(port.handle()));
    // Withdrawn before the close, so that a later purge() is refused instead of using a descriptor
    // number that may belong to something else by then.
    m_handle = -1;
    port.close();
    // The reason is empty after an ordinary stop, which is therefore not reported as a loss.
    if (!lost.isEmpty() && m_lost)
        m_lost(lost);
}

bool PortReader::openAndConfigure(QSerialPort &port, QString &error)
{
    if (!isCharacterDevice(m_devicePath)) {
        error = m_devicePath + QStringLiteral(" is not a serial device");
        return false;
    }
    if (m_wake[0] < 0) {
        error = systemError(QStringLiteral("creating the reader's wake-up pipe"));
        return false;
    }
    if (m_settings.effectiveBaudRate() <= 0) {
        error = QStringLiteral("%1 is not a speed").arg(m_settings.effectiveBaudRate());
        return false;
    }
    port.setPortName(m_devicePath);
    port.setBaudRate(m_settings.effectiveBaudRate());
    port.setDataBits(QSerialPort::DataBits(m_settings.dataBits));
    port.setParity(qtParity(m_settings.parity));
    port.setStopBits(qtStopBits(m_settings.stopBits));
    // Qt's flow control stays off because it offers no separate XON/XOFF setting for each
    // direction; applyFlowControl() sets the flags directly once there is a handle.
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadWrite)) {
        error = m_devicePath + QStringLiteral(": ") + port.errorString();
        return false;
    }
    if (!applyFlowControl(int(port.handle()), m_settings.flowControl, error)) {
        port.close();
        return false;
    }
    applyModemLines(port, m_settings.flowControl);
    return true;
}

void PortReader::finishOpening(const QString &error, int handle)
{
    {
        const std::lock_guard lock(m_mutex);
        m_openingDone = true;
        m_openError = error;
        m_handle = handle;
    }
    m_changed.notify_all();
}

QString PortReader::readUntilStoppedOrLost(int handle)
{
    QString lost;
    pollfd waits[2] = {{handle, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    while (!stopping()) {
        // There is no timeout: the thread sleeps until the device or the wake-up pipe has
        // something to report.
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return systemError(QStringLiteral("waiting on the port"));
        }
        // The wake-up byte is never read out. stop() sets its flag before writing it, so the loop
        // condition ends the loop right away.
        if (waits[1].revents != 0)
            continue;
        // A hang-up may come with the last bytes: they are read before it counts.
        if (waits[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            if (!readAvailable(handle, lost))
                return lost;
        } else if (waits[0].revents & POLLNVAL) {
            return QStringLiteral("the port was closed under the reader");
        }
    }
    return lost;
}

bool PortReader::readAvailable(int handle, QString &lost)
{
    char bytes[4096];
    const ssize_t got = ::read(handle, bytes, sizeof bytes);
    // Nothing to read just now is not a loss; the caller polls again.
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    if (got < 0) {
        lost = systemError(QStringLiteral("reading the port"));
        return false;
    }
    if (got == 0) {
        lost = QStringLiteral("the device hung up");
        return false;
    }
    deliver(QByteArray(bytes, got));
    return true;
}

void PortReader::dropNullsIfAsked(QByteArray &bytes) const
{
    if (m_discardNull)
        bytes.removeIf([](char byte) { return byte == '\0'; });
}

bool PortReader::waitsForAcknowledge()
{
    const std::lock_guard lock(m_mutex);
    return m_waitingForAcknowledge;
}

void PortReader::deliver(QByteArray batch)
{
    dropNullsIfAsked(batch);
    // A batch of nothing but dropped nulls ends here: the sink is not called, no acknowledgement
    // is awaited and reading goes on.
    if (batch.isEmpty())
        return;
    std::unique_lock lock(m_mutex);
    if (m_stopping)
        return;
    // Set before the sink runs, since the acknowledgement may come from another thread before the
    // sink returns. Set afterwards, it would overwrite that acknowledgement and reading would
    // stall.
    m_waitingForAcknowledge = true;
    // Released during the call, because acknowledge() takes the same mutex and could otherwise not
    // be called from within the sink.
    lock.unlock();
    m_sink(batch);
    lock.lock();
    m_changed.wait(lock, [this] { return !m_waitingForAcknowledge || m_stopping; });
}

bool PortReader::stopping()
{
    const std::lock_guard lock(m_mutex);
    return m_stopping;
}

} // namespace korva
