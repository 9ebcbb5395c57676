#include "platform/serial/SerialPort.h"

#include "platform/serial/PortDevice.h"
#include "platform/serial/PortIniReader.h"
#include "platform/serial/PortReader.h"
#include "platform/serial/SerialPortError.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QtGlobal>

namespace korva {

SerialPort::SerialPort(QObject *parent) : QObject(parent) {}

SerialPort::~SerialPort()
{
    close();
}

void SerialPort::loadSettings(const QString &path, const QString &section)
{
    QByteArray bytes;
    QFile file(PortIniReader::locate(path));
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw SerialPortError(file.fileName() + QStringLiteral(": ") + file.errorString());
        bytes = file.readAll();
    }
    const PortIniResult result =
        PortIniReader::read(PortIniReader::decode(bytes), section, m_settings);
    m_settings = result.settings;
    m_diagnostics = result.diagnostics;
}

void SerialPort::open()
{
    close();
    const quint64 opening = ++m_opening;
    // The reader's thread is joined before this object goes, so `this` outlives every batch.
    auto reader = std::make_unique<PortReader>(
        PortDevice::path(m_settings.port), m_settings, [this, opening](const QByteArray &batch) {
            QMetaObject::invokeMethod(
                this, [this, opening, batch] { deliver(opening, batch); }, Qt::QueuedConnection);
        });
    reader->setDiscardNull(m_discardNull);
    reader->openPort();
    m_reader = std::move(reader);
    m_collector.clear();
    if (m_afterOpen)
        m_afterOpen();
}

void SerialPort::close()
{
    ++m_opening;
    m_reader.reset();
}

void SerialPort::setDiscardNull(bool discard)
{
    m_discardNull = discard;
    if (m_reader)
        m_reader->setDiscardNull(discard);
}

void SerialPort::purge()
{
    if (!m_reader)
        throw SerialPortError(QStringLiteral("The port is not open"));
    m_reader->purge();
}

void SerialPort::deliver(quint64 opening, const QByteArray &batch)
{
    if (opening != m_opening)
        return;
    const QPointer<SerialPort> self(this);
    const QStringList packets = m_collector.feed(batch);
    for (const QString &packet : packets) {
        handlePacket(packet);
        // A handler may close the port or, through a nested event loop, even destroy it.
        if (!self || opening != m_opening)
            return;
    }
    m_reader->acknowledge();
}

void SerialPort::handlePacket(const QString &packet)
{
    if (!m_packetHandler)
        return;
    try {
        m_packetHandler(packet);
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

void SerialPort::reportFailure(std::exception_ptr failure) const
{
    if (m_failureHandler) {
        m_failureHandler(failure);
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        qWarning("A serial packet handler failed: %s", error.what());
    } catch (...) {
        qWarning("A serial packet handler failed");
    }
}

} // namespace korva
