/*
 * Loads the settings, keeps a reader thread for the open port, turns its batches into packets and
 * retries after a loss. The reader's callbacks run on its thread and are queued to this object,
 * where deliver() feeds the collector, runs the packet handler and only then acknowledges, so a
 * slow handler holds back reading. m_opening numbers the openings: openReader(), close() and
 * lose() advance it, and queued calls that carry an older number are ignored.
 */
#include "platform/serial/SerialPort.h"

#include "platform/serial/PortDevice.h"
#include "platform/serial/PortIniReader.h"
#include "platform/serial/PortReader.h"
#include "platform/serial/SerialPortError.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korva {

namespace {

// No settings file comes near this; a bigger one is not a settings file.
constexpr qsizetype settingsFileLimit = qsizetype(64) * 1024;

SerialPortError fileError(const QString &path, const QString &what)
{
    return SerialPortError(path + QStringLiteral(": ") + what);
}

// Opened without blocking, so that a FIFO or a device of that name cannot hold the screen.
int openRegularFile(const QString &path)
{
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        throw fileError(path, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info
    {
    };
    // Checked on the open descriptor rather than the path, so the file examined is the one that is
    // read.
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        throw fileError(path, QStringLiteral("not a regular file"));
    }
    return handle;
}

// Empty when there is no file at `path`; throws SerialPortError for anything else that is not a
// regular file of at most settingsFileLimit bytes.
QByteArray readSettingsFile(const QString &path)
{
    if (!QFile::exists(path))
        return {};
    const int handle = openRegularFile(path);
    // One byte more than the limit: a file of 65536 bytes passes, while a larger one fills the
    // buffer to 65537 and is refused without reading the rest.
    QByteArray bytes(settingsFileLimit + 1, Qt::Uninitialized);
    qsizetype size = 0;
    QString failure;
    while (size < bytes.size()) {
        const ssize_t got = ::read(handle, bytes.data() + size, std::size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failure = QString::fromLocal8Bit(std::strerror(errno));
        if (got <= 0)
            break;
        size += got;
    }
    ::close(handle);
    if (!failure.isEmpty())
        throw fileError(path, failure);
    if (size > settingsFileLimit)
        throw fileError(path, QStringLiteral("larger than %1 bytes").arg(settingsFileLimit));
    bytes.truncate(size);
    return bytes;
}

} // namespace

SerialPort::SerialPort(QObject *parent) : QObject(parent)
{
    connect(&m_reopenTimer, &QTimer::timeout, this, &SerialPort::reopen);
}

SerialPort::~SerialPort()
{
    close();
}

void SerialPort::loadSettings(const QString &path, const QString &section)
{
    // A missing file gives no bytes, so no section is found and the defaults apply without
    // diagnostics. A file that cannot be read throws here, before the settings are touched.
    const QByteArray bytes = readSettingsFile(PortIniReader::locate(path));
    const PortIniResult result =
        PortIniReader::read(PortIniReader::decode(bytes), section, m_settings);
    m_settings = result.settings;
    m_diagnostics = result.diagnostics;
}

void SerialPort::open()
{
    close();
    try {
        openReader();
    } catch (const SerialPortError &) {
        // A failed opening is both thrown and retried: the caller hears of it at once, while the
        // timer goes on until reopen() succeeds or close() stops it.
        if (m_reopenInterval > 0)
            m_reopenTimer.start(m_reopenInterval);
        throw;
    }
}

void SerialPort::openReader()
{
    // Both callbacks capture this number, which ties what they queue to this one attempt.
    const quint64 opening = ++m_opening;
    // The reader's thread is joined before this object goes, so `this` outlives every call.
    auto reader = std::make_unique<PortReader>(
        PortDevice::path(m_settings.port), m_settings,
        [this, opening](const QByteArray &batch) {
            QMetaObject::invokeMethod(
                this, [this, opening, batch] { deliver(opening, batch); }, Qt::QueuedConnection);
        },
        [this, opening](const QString &reason) {
            QMetaObject::invokeMethod(
                this, [this, opening, reason] { lose(opening, reason); }, Qt::QueuedConnection);
        });
    reader->setDiscardNull(m_discardNull);
    reader->openPort();
    // Stored only after the opening succeeded; if openPort() throws, the local pointer destroys
    // the reader.
    m_reader = std::move(reader);
    // Batches arrive through the event queue, so none of this opening has been fed yet and only
    // leftovers of the previous one are dropped.
    m_collector.clear();
    if (m_afterOpen)
        m_afterOpen();
    Q_EMIT openChanged(true);
}

void SerialPort::close()
{
    // Joining the thread does not take back calls it has already queued; the new number makes them
    // void.
    ++m_opening;
    m_reopenTimer.stop();
    if (!m_reader)
        return;
    // Destroying the reader stops and joins its thread, even if a batch is still unacknowledged.
    m_reader.reset();
    Q_EMIT openChanged(false);
}

void SerialPort::setReopenInterval(int interval)
{
    // Zero turns retrying off, and negative values count as zero. A timer that is already running
    // keeps its old interval.
    m_reopenInterval = qMax(0, interval);
}

void SerialPort::reopen()
{
    try {
        openReader();
        m_reopenTimer.stop();
    } catch (const SerialPortError &) {
        // Still not there: the timer tries again.
    }
}

void SerialPort::lose(quint64 opening, const QString &reason)
{
    if (opening != m_opening)
        return;
    ++m_opening;
    m_reader.reset();
    m_collector.clear();
    // Started before the signal and the handler, so that a close() called from either of them
    // stops it again.
    if (m_reopenInterval > 0)
        m_reopenTimer.start(m_reopenInterval);
    Q_EMIT openChanged(false);
    if (m_lostHandler)
        m_lostHandler(reason);
}

void SerialPort::setDiscardNull(bool discard)
{
    // Remembered for readers created later, as well as passed to the present one.
    m_discardNull = discard;
    if (m_reader)
        m_reader->setDiscardNull(discard);
}

void SerialPort::purge()
{
    if (!m_reader)
        throw SerialPortError(QStringLiteral("The port is not open"));
    // The reader permits this only while a batch is unacknowledged, which is the case inside the
    // packet handler.
    m_collector.discard(m_reader->purge());
}

void SerialPort::deliver(quint64 opening, const QByteArray &batch)
{
    if (opening != m_opening)
        return;
    const QPointer<SerialPort> self(this);
    // A batch may complete no packet at all; it is then acknowledged right away so that the rest
    // can arrive.
    const QStringList packets = m_collector.feed(batch);
    for (const QString &packet : packets) {
        handlePacket(packet);
        // A handler may close the port or, through a nested event loop, even destroy it.
        if (!self || opening != m_opening)
            return;
    }
    // The number is unchanged, so m_reader is still the one that sent this batch. Without the
    // acknowledgement it would read nothing more.
    m_reader->acknowledge();
}

void SerialPort::handlePacket(const QString &packet)
{
    if (!m_packetHandler)
        return;
    const QPointer<SerialPort> self(this);
    try {
        m_packetHandler(packet);
    } catch (...) {
        // Caught here so that a failing handler does not keep the remaining packets or the
        // acknowledgement from being processed; the packet still counts as handled.
        reportFailure(std::current_exception());
    }
    if (!self)
        return;
    ++m_packetsHandled;
    Q_EMIT packetHandled();
}

void SerialPort::reportFailure(const std::exception_ptr &failure) const
{
    if (m_failureHandler) {
        m_failureHandler(failure);
        return;
    }
    try {
        // Rethrown only to get at the message, and caught again at once.
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        qWarning("A serial packet handler failed: %s", error.what());
    } catch (...) {
        qWarning("A serial packet handler failed");
    }
}

} // namespace korva
