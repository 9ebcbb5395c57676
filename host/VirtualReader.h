#pragma once

#include "platform/serial/PseudoTerminal.h"

#include <QStringList>
#include <QWidget>

#include <memory>

struct HostOptions;
class QLabel;
class QLineEdit;

// A barcode reader without hardware: a pseudo-terminal pair, a PORT.INI that points the inquiry
// screen at it, and a small window whose typed codes it sends as a reader would.
class VirtualReader final : public QWidget
{
    Q_OBJECT

public:
    explicit VirtualReader(QWidget *parent = nullptr);
    // Removes the PORT.INI it wrote, unless someone replaced it since.
    ~VirtualReader() override;
    Q_DISABLE_COPY_MOVE(VirtualReader)

    // A reader started in `directory` with `scans` queued one a second; nullptr with `error` set
    // when it cannot start.
    static std::unique_ptr<VirtualReader> startIn(const QString &directory,
                                                  const QStringList &scans, QString &error);
    // The reader the host's options ask for, started in the working directory and shown unless
    // headless; nullptr when none is asked for. Throws std::runtime_error when it cannot start.
    static std::unique_ptr<VirtualReader> fromOptions(const HostOptions &options);

    // Creates the pair and writes PORT.INI into `directory`. A PORT.INI that this class did not
    // write is left alone and the reader does not start.
    bool start(const QString &directory);
    QString errorString() const { return m_error; }
    QString devicePath() const;
    QString portIniPath() const { return m_portIniPath; }

    // Sends the code followed by carriage return and line feed, one byte per character.
    bool scan(const QString &code);
    // Sends the codes one by one, `intervalMs` apart, the first after `intervalMs`.
    void scanLater(const QStringList &codes, int intervalMs);

private:
    bool writePortIni(const QString &path);
    void sendTyped();

    std::unique_ptr<korva::PseudoTerminal> m_terminal;
    QString m_portIniPath;
    QString m_error;
    QLabel *m_status;
    QLineEdit *m_code;
};
