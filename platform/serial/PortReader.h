#pragma once

#include "platform/serial/PortSettings.h"

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class QSerialPort;

namespace korva {

// The thread that owns one open port: it hands each batch of received bytes to a sink and reads
// nothing more until the batch has been acknowledged. A device that hangs up or fails to read is
// lost: the thread says why once and ends, closing the port.
class PortReader final : public QThread
{
public:
    // Called on the reader's thread; the sinks pass what they get on to where it is handled.
    using BatchSink = std::function<void(const QByteArray &)>;
    using LossSink = std::function<void(const QString &reason)>;

    PortReader(const QString &devicePath, const PortSettings &settings, BatchSink sink,
               LossSink lost);
    ~PortReader() override;
    Q_DISABLE_COPY_MOVE(PortReader)

    // Starts the thread, which opens the port; throws SerialPortError when it cannot.
    void openPort();
    void stop();
    void acknowledge();
    void setDiscardNull(bool discard) { m_discardNull = discard; }
    // Throws away what the driver holds in both directions and returns what it received, so that
    // the packet collector keeps its place in the stream. Only while a batch waits for its
    // acknowledgement, when the thread reads nothing itself; throws SerialPortError otherwise and
    // on failure.
    QByteArray purge();

protected:
    void run() override;

private:
    bool openAndConfigure(QSerialPort &port, QString &error);
    void finishOpening(const QString &error, int handle);
    // Waits on the port until it is stopped or lost; returns why it was lost, or nothing.
    QString readUntilStoppedOrLost(int handle);
    // False when the port has nothing to read any more; `lost` then says why.
    bool readAvailable(int handle, QString &lost);
    void deliver(QByteArray batch);
    void dropNullsIfAsked(QByteArray &bytes) const;
    bool waitsForAcknowledge();
    bool stopping();

    const QString m_devicePath;
    const PortSettings m_settings;
    const BatchSink m_sink;
    const LossSink m_lost;
    // Written to by stop() so that a wait on the port ends at once.
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_discardNull = false;
    std::atomic<int> m_handle = -1;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_openingDone = false;
    QString m_openError;
    bool m_waitingForAcknowledge = false;
    bool m_stopping = false;
};

} // namespace korva
