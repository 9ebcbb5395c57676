#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace korva {

// Splits the bytes of a port into packets that end with a marker; each byte is one character.
class PacketCollector
{
public:
    static constexpr qsizetype defaultMaxHeld = 1024;

    // Compared case-sensitively and left out of the packets. Without a marker nothing completes.
    void setEndMarker(const QString &marker);
    QString endMarker() const { return m_endMarker; }
    // A run of more characters than this before the marker is dropped whole, up to and including
    // the next marker; a packet of exactly this many characters is kept.
    void setMaxHeld(qsizetype maxHeld);
    qsizetype maxHeld() const { return m_maxHeld; }

    // The packets completed by `bytes`, in order.
    QStringList feed(QByteArrayView bytes);
    QString held() const { return m_held; }
    // What a purge threw away of the stream: the packets it holds are gone, and a packet it leaves
    // unfinished is dropped up to and including its marker, so that its rest never comes out as
    // a shorter packet or glued to what was held before. A packet that lost only blanks and
    // control characters before its first other character goes on: a reader's trimmed
    // reading is the same without them.
    void discard(QByteArrayView thrownAway);
    void clear();

private:
    // Nothing but characters of codes up to 32: what goes before a reading, not the reading.
    static bool isLeadingFill(const QString &text);
    // What of a marker may still be arriving at the end of what is held.
    qsizetype markerRoom() const { return qMax<qsizetype>(0, m_endMarker.size() - 1); }

    QString m_endMarker;
    qsizetype m_maxHeld = defaultMaxHeld;
    QString m_held;
    // Inside an over-long run: only enough is held to see its marker arrive.
    bool m_dropping = false;
};

} // namespace korva
