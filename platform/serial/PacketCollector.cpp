#include "platform/serial/PacketCollector.h"

namespace korva {

void PacketCollector::setEndMarker(const QString &marker)
{
    m_endMarker = marker;
}

void PacketCollector::setMaxHeld(qsizetype maxHeld)
{
    m_maxHeld = qMax<qsizetype>(1, maxHeld);
}

QStringList PacketCollector::feed(QByteArrayView bytes)
{
    QStringList packets;
    for (const char byte : bytes) {
        m_held.append(QLatin1Char(byte));
        if (!m_endMarker.isEmpty() && m_held.endsWith(m_endMarker)) {
            m_held.chop(m_endMarker.size());
            packets.append(m_held);
            m_held.clear();
        } else if (m_held.size() >= m_maxHeld) {
            m_held.clear();
        }
    }
    return packets;
}

void PacketCollector::clear()
{
    m_held.clear();
}

} // namespace korva
