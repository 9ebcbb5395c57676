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
// nothing more until the batch has been acknowledged.
class PortReader final : public QThread
{
public:
    // Called on the reader's thread; the sink passes the batch on to where it is handled.
    using BatchSink = std::function<void(const QByteArray &)>;

    PortReader(const QString &devicePath, const PortSettings &settings, BatchSink sink);
    ~PortReader() override;
    Q_DISABLE_COPY_MOVE(PortReader)

    // Starts the thread, which opens the port; throws SerialPortError when it cannot.
    void openPort();
    void stop();
    void acknowledge();
    void setDiscardNull(bool discard) { m_discardNull = discard; }
    // Throws away what the driver holds in both directions; throws SerialPortError on failure.
    void purge();

protected:
    void run() override;

private:
    bool openAndConfigure(QSerialPort &port, QString &error);
    void finishOpening(const QString &error, int handle);
    void readAvailable(QSerialPort &port);

    const QString m_devicePath;
    const PortSettings m_settings;
    const BatchSink m_sink;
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
