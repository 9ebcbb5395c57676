/*
 * Offers a pseudo terminal under a fixed link path that can be plugged and unplugged repeatedly.
 */
#include "platform/serial/PluggableTerminal.h"

#include <QFile>

namespace korva {

PluggableTerminal::PluggableTerminal(QString linkPath) : m_linkPath(std::move(linkPath))
{
    plug();
}

PluggableTerminal::~PluggableTerminal()
{
    unplug();
}

bool PluggableTerminal::plug()
{
    if (isPlugged())
        return true;
    auto terminal = std::make_unique<PseudoTerminal>();
    if (!terminal->isValid()) {
        m_error = terminal->errorString();
        return false;
    }
    // QFile::link() does not replace an existing name, so a leftover link must go first.
    QFile::remove(m_linkPath);
    if (!QFile::link(terminal->devicePath(), m_linkPath)) {
        m_error = m_linkPath + QStringLiteral(": the name cannot be made");
        return false;
    }
    // Kept only once the link exists; on failure the local pointer destroys the terminal.
    m_terminal = std::move(terminal);
    return true;
}

void PluggableTerminal::unplug()
{
    if (!isPlugged())
        return;
    // Removed first, so the link does not outlive its terminal.
    QFile::remove(m_linkPath);
    m_terminal.reset();
}

bool PluggableTerminal::write(QByteArrayView bytes)
{
    return m_terminal && m_terminal->write(bytes);
}

int PluggableTerminal::pendingAtDevice() const
{
    return m_terminal ? m_terminal->pendingAtDevice() : -1;
}

} // namespace korva
