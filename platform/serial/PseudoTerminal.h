#pragma once

#include <QByteArrayView>
#include <QString>

namespace korva {

// A pseudo-terminal pair in raw mode whose device plays a serial reader: what is written to the
// controlling side arrives at whoever opens devicePath().
class PseudoTerminal final
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    Q_DISABLE_COPY_MOVE(PseudoTerminal)

    bool isValid() const { return m_controller >= 0; }
    QString errorString() const { return m_error; }
    QString devicePath() const { return m_devicePath; }
    // Never blocks; returns false unless every byte was taken.
    bool write(QByteArrayView bytes);
    // What the device side has received and not read yet.
    int pendingAtDevice() const;

private:
    void fail(const char *step);

    int m_controller = -1;
    // Held open so that the pair keeps its settings between the reader's openings.
    int m_device = -1;
    QString m_devicePath;
    QString m_error;
};

} // namespace korva
