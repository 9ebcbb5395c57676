#include "platform/serial/PortReader.h"

#include "platform/serial/SerialPortError.h"

#include <QFile>
#include <QSerialPort>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <termios.h>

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
    const bool rtsCts = flow.outCtsFlow || flow.rts == RtsControl::Handshake;
    tio.c_cflag = rtsCts ? (tio.c_cflag | CRTSCTS) : (tio.c_cflag & ~tcflag_t(CRTSCTS));
    tio.c_iflag = flow.xonXoffOut ? (tio.c_iflag | IXON) : (tio.c_iflag & ~tcflag_t(IXON));
    tio.c_iflag = flow.xonXoffIn ? (tio.c_iflag | IXOFF) : (tio.c_iflag & ~tcflag_t(IXOFF));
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
    if (flow.rts == RtsControl::Enable || flow.rts == RtsControl::Disable)
        port.setRequestToSend(flow.rts == RtsControl::Enable);
    port.clearError();
}

bool isCharacterDevice(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

} // namespace

PortReader::PortReader(const QString &devicePath, const PortSettings &settings, BatchSink sink)
    : m_devicePath(devicePath), m_settings(settings), m_sink(std::move(sink))
{
    setObjectName(QStringLiteral("serial reader"));
}

PortReader::~PortReader()
{
    stop();
}

void PortReader::openPort()
{
    start();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_openingDone; });
    if (m_openError.isEmpty())
        return;
    const QString error = m_openError;
    lock.unlock();
    wait();
    throw SerialPortError(error);
}

void PortReader::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    quit();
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

void PortReader::purge()
{
    const int handle = m_handle;
    if (handle < 0)
        throw SerialPortError(QStringLiteral("The port is not open"));
    if (::tcflush(handle, TCIOFLUSH) != 0)
        throw SerialPortError(systemError(QStringLiteral("purging the port")));
}

void PortReader::run()
{
    QSerialPort port;
    QString error;
    const bool opened = openAndConfigure(port, error);
    finishOpening(error, opened ? int(port.handle()) : -1);
    if (!opened)
        return;
    connect(&port, &QSerialPort::readyRead, &port, [this, &port] { readAvailable(port); });
    exec();
    m_handle = -1;
}

bool PortReader::openAndConfigure(QSerialPort &port, QString &error)
{
    if (!isCharacterDevice(m_devicePath)) {
        error = m_devicePath + QStringLiteral(" is not a serial device");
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

void PortReader::readAvailable(QSerialPort &port)
{
    QByteArray batch = port.readAll();
    if (m_discardNull)
        batch.removeIf([](char byte) { return byte == '\0'; });
    if (batch.isEmpty())
        return;
    std::unique_lock lock(m_mutex);
    if (m_stopping)
        return;
    m_waitingForAcknowledge = true;
    lock.unlock();
    m_sink(batch);
    lock.lock();
    m_changed.wait(lock, [this] { return !m_waitingForAcknowledge || m_stopping; });
}

} // namespace korva
