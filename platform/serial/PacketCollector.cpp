/*
 * Collects characters in m_held until the end marker arrives, then returns what came before it.
 * State persists between calls, so a packet or marker may be split over several.
 */
#include "platform/serial/PacketCollector.h"

#include <algorithm>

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
            if (!m_dropping)
                packets.append(m_held);
            m_dropping = false;
            m_held.clear();
        } else if (m_dropping || m_held.size() > m_maxHeld + markerRoom()) {
            // With a limit of 5 and a two-character marker, 6 characters may be a full packet plus
            // half a marker, so dropping starts at 7. The tail is kept to recognise the marker.
            m_dropping = !m_endMarker.isEmpty();
            m_held = m_held.right(markerRoom());
        }
    }
    return packets;
}

void PacketCollector::discard(QByteArrayView thrownAway)
{
    if (thrownAway.isEmpty())
        return;
    // Run for its effect on the state; the completed packets are ignored.
    feed(thrownAway);
    if (m_dropping)
        return;
    if (isLeadingFill(m_held)) {
        m_held.clear();
        return;
    }
    m_dropping = !m_endMarker.isEmpty();
    m_held = m_held.right(markerRoom());
}

bool PacketCollector::isLeadingFill(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 32; });
}

void PacketCollector::clear()
{
    m_held.clear();
    m_dropping = false;
}

} // namespace korva
