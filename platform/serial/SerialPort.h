#pragma once

#include "platform/serial/PacketCollector.h"
#include "platform/serial/PortSettings.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>

namespace korva {

class PortReader;

// A serial port with its packet collector. It is used from the user-interface thread; a thread of
// its own waits on the port and each packet is handled on the user-interface thread, the reader
// reading on only once the whole batch has been handled.
class SerialPort final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(int packetsHandled READ packetsHandled NOTIFY packetHandled)

public:
    using PacketHandler = std::function<void(const QString &packet)>;
    using FailureHandler = std::function<void(std::exception_ptr)>;
    using LostHandler = std::function<void(const QString &reason)>;

    explicit SerialPort(QObject *parent = nullptr);
    ~SerialPort() override;
    Q_DISABLE_COPY_MOVE(SerialPort)

    const PortSettings &settings() const { return m_settings; }
    void setSettings(const PortSettings &settings) { m_settings = settings; }
    // Replaces the basic settings by those of `section` in the INI file at `path`, whose name may
    // differ in case; a missing file reads as one without the section. Throws SerialPortError when
    // the file cannot be read.
    void loadSettings(const QString &path, const QString &section);
    // What the last loadSettings() did not recognise.
    QStringList settingsDiagnostics() const { return m_diagnostics; }

    // Throws SerialPortError when the port cannot be opened; runs the after-open handler. With a
    // reopen interval, a port that cannot be opened or is lost later is tried again quietly at
    // that interval, with the same settings, until it opens or close() is called.
    void open();
    // Ends the reading and any reopening.
    void close();
    bool isOpen() const { return m_reader != nullptr; }
    bool isReopening() const { return m_reopenTimer.isActive(); }
    // In milliseconds; 0, the default, never reopens.
    void setReopenInterval(int interval);
    // Packets handed to the packet handler since the port was created, for anyone watching.
    int packetsHandled() const { return m_packetsHandled; }

    void setDiscardNull(bool discard);
    bool discardsNull() const { return m_discardNull; }
    // Throws away what the driver holds in both directions, and with it the rest of a packet it
    // cut; throws SerialPortError when the port is not open, no packet is being handled or the
    // driver refuses.
    void purge();

    PacketCollector &collector() { return m_collector; }

    void setAfterOpenHandler(std::function<void()> handler) { m_afterOpen = std::move(handler); }
    void setPacketHandler(PacketHandler handler) { m_packetHandler = std::move(handler); }
    const PacketHandler &packetHandler() const { return m_packetHandler; }
    // Receives what a packet handler lets escape, so that it never reaches the event loop.
    void setFailureHandler(FailureHandler handler) { m_failureHandler = std::move(handler); }
    // Called once each time an open port is lost (the device hung up or cannot be read).
    void setLostHandler(LostHandler handler) { m_lostHandler = std::move(handler); }

Q_SIGNALS:
    void openChanged(bool open);
    void packetHandled();

private:
    void openReader();
    void reopen();
    void lose(quint64 opening, const QString &reason);
    void deliver(quint64 opening, const QByteArray &batch);
    void handlePacket(const QString &packet);
    void reportFailure(const std::exception_ptr &failure) const;

    PortSettings m_settings;
    QStringList m_diagnostics;
    PacketCollector m_collector;
    std::unique_ptr<PortReader> m_reader;
    // Tells the batches of the current opening from those still queued from an earlier one.
    quint64 m_opening = 0;
    bool m_discardNull = false;
    int m_reopenInterval = 0;
    QTimer m_reopenTimer;
    int m_packetsHandled = 0;
    std::function<void()> m_afterOpen;
    PacketHandler m_packetHandler;
    FailureHandler m_failureHandler;
    LostHandler m_lostHandler;
};

} // namespace korva
