#pragma once

#include "platform/serial/PseudoTerminal.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace korva {

// A pseudo-terminal behind a stable name, as a USB reader under /dev/serial/by-id: unplugging
// hangs up whoever has the device open and removes the name; plugging makes a new pair behind it.
class PluggableTerminal final
{
public:
    // `linkPath` is the stable name; its folder must exist. Plugged in when it could be made.
    explicit PluggableTerminal(QString linkPath);
    ~PluggableTerminal();
    Q_DISABLE_COPY_MOVE(PluggableTerminal)

    bool plug();
    void unplug();
    bool isPlugged() const { return m_terminal != nullptr; }
    QString linkPath() const { return m_linkPath; }
    QString errorString() const { return m_error; }
    // False when unplugged.
    bool write(QByteArrayView bytes);
    int pendingAtDevice() const;

private:
    QString m_linkPath;
    std::unique_ptr<PseudoTerminal> m_terminal;
    QString m_error;
};

} // namespace korva
