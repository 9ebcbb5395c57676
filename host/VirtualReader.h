#pragma once

#include "host/ReaderStep.h"
#include "platform/serial/PluggableTerminal.h"

#include <QList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

struct HostOptions;
class QAction;
class QLabel;
class QLineEdit;

// A barcode reader without hardware: a pseudo-terminal pair behind a stable name, a PORT.INI that
// points the inquiry screen at that name, and a small window whose typed codes it sends as a
// reader would. It can be pulled out and put back, as a USB reader can.
class VirtualReader final : public QWidget
{
    Q_OBJECT

public:
    explicit VirtualReader(QWidget *parent = nullptr);
    // Removes the PORT.INI it wrote, unless someone replaced it since.
    ~VirtualReader() override;
    Q_DISABLE_COPY_MOVE(VirtualReader)

    // A reader started in `directory`; nullptr with `error` set when it cannot start.
    static std::unique_ptr<VirtualReader> startIn(const QString &directory, QString &error);
    // The reader the host's options ask for, started in the working directory; nullptr when none
    // is asked for. Throws std::runtime_error when it cannot start.
    static std::unique_ptr<VirtualReader> fromOptions(const HostOptions &options);
    // Whether the options ask for a reader; then the workstation is one with a serial reader
    // unless ClientName names one.
    static bool isAskedFor(const HostOptions &options);

    // Creates the pair and writes PORT.INI into `directory`. A PORT.INI that this class did not
    // write is left alone and the reader does not start.
    bool start(const QString &directory);
    QString errorString() const { return m_error; }
    // The stable name PORT.INI gives; it stays the same while the reader is pulled out.
    QString devicePath() const;
    QString portIniPath() const { return m_portIniPath; }

    // Sends the code followed by carriage return and line feed, one byte per character and {GS}
    // as the byte 0x1D; false while unplugged.
    bool scan(const QString &code);
    void unplug();
    bool plug();
    bool isPlugged() const;
    bool play(const ReaderStep &step);
    // Plays the steps one by one, `intervalMs` apart, the first after `intervalMs`.
    void playLater(const QList<ReaderStep> &steps, int intervalMs);

private:
    bool writePortIni(const QString &path);
    void sendTyped();
    void showState();

    QTemporaryDir m_linkFolder;
    std::unique_ptr<korva::PluggableTerminal> m_terminal;
    QString m_portIniPath;
    QString m_error;
    QLabel *m_status;
    QLineEdit *m_code;
    QAction *m_unplug;
    QAction *m_plug;
};
