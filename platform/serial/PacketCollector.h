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
    // Reaching this many characters without a complete marker drops them, the marker's
    // characters included.
    void setMaxHeld(qsizetype maxHeld);
    qsizetype maxHeld() const { return m_maxHeld; }

    // The packets completed by `bytes`, in order.
    QStringList feed(QByteArrayView bytes);
    QString held() const { return m_held; }
    void clear();

private:
    QString m_endMarker;
    qsizetype m_maxHeld = defaultMaxHeld;
    QString m_held;
};

} // namespace korva
