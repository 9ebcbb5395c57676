#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSoundEffect;

namespace korva::sound {

// A media player for one WAV file: it plays without waiting, falls back to the system beep when
// the sound cannot be played, and never throws.
class SoundPlayer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SoundPlayer)

public:
    explicit SoundPlayer(QObject *parent = nullptr, const QString &fileName = {});
    ~SoundPlayer() override;

    void setFileName(const QString &fileName);
    QString fileName() const;
    bool fileExists() const;

    // A disabled player neither opens nor plays.
    void setEnabled(bool enabled);
    bool isEnabled() const;

    // Reads the file again; playing needs an open player.
    void open();
    bool isOpen() const;
    // Starts the sound and returns at once; a player that is not open, or a file that turns out
    // unplayable, gives the system beep instead.
    void play();
    void close();

    // The system's default beep.
    static void beep();

private:
    void onStatusChanged();

    QString m_fileName;
    bool m_enabled = false;
    bool m_playRequested = false;
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace korva::sound
