#include "host/ReaderProcess.h"

#include "host/ReaderCommand.h"

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>

namespace {

constexpr int startTimeoutMs = 15000;
constexpr int endTimeoutMs = 5000;

} // namespace

ReaderProcess::ReaderProcess(const QString &directory, QPoint position)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QDir(QCoreApplication::applicationDirPath())
                        .filePath(QStringLiteral("korva-virtual-reader")),
                    {QStringLiteral("--dir"), directory, QStringLiteral("--at"),
                     QStringLiteral("%1,%2").arg(position.x()).arg(position.y())});
    // PORT.INI must be there before a screen reads it.
    while (m_process.waitForReadyRead(startTimeoutMs) && !m_process.canReadLine()) {
    }
    if (!m_process.readLine().startsWith("ready "))
        throw std::runtime_error("The virtual reader did not start: " +
                                 m_process.errorString().toStdString());
    // Its answers are not waited for: what a step does is seen at the inquiry's port.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { m_process.readAllStandardOutput(); });
}

ReaderProcess::~ReaderProcess()
{
    // The end of its commands ends it, as a signal does; its PORT.INI and folder go with it.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(endTimeoutMs)) {
        m_process.terminate();
        m_process.waitForFinished(endTimeoutMs);
    }
}

bool ReaderProcess::play(const ReaderStep &step)
{
    return m_process.write(reader_command::line(step)) > 0;
}
