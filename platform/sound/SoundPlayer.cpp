/*
 * Plays one sound file through a QSoundEffect that open() creates and close() destroys, with the
 * system beep as the fallback. Loading may go on after open() has returned, so a bad file shows
 * either in play(), as an Error status, or later in onStatusChanged(); m_playRequested carries the
 * request from the one to the other.
 */
#include "platform/sound/SoundPlayer.h"

#include "platform/sound/SoundMonitor.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace korva::sound {

namespace {

// Sound is a courtesy to the operator: no failure of it may reach the caller.
template <typename F> void swallowing(F &&step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

SoundPlayer::SoundPlayer(QObject *parent, const QString &fileName)
    : QObject(parent), m_fileName(fileName)
{
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::setFileName(const QString &fileName)
{
    // An effect already open keeps the old file until the next open().
    m_fileName = fileName;
}

QString SoundPlayer::fileName() const
{
    return m_fileName;
}

bool SoundPlayer::fileExists() const
{
    return !m_fileName.isEmpty() && QFileInfo(m_fileName).isFile();
}

void SoundPlayer::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool SoundPlayer::isEnabled() const
{
    return m_enabled;
}

void SoundPlayer::open()
{
    swallowing([this] {
        // Dropping the old effect first makes a repeated open() load the file anew and leaves a
        // disabled player closed.
        close();
        if (!m_enabled)
            return;
        m_effect = std::make_unique<QSoundEffect>();
        QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, this,
                         &SoundPlayer::onStatusChanged);
        m_effect->setSource(QUrl::fromLocalFile(m_fileName));
    });
}

bool SoundPlayer::isOpen() const
{
    return m_effect != nullptr;
}

void SoundPlayer::play()
{
    swallowing([this] {
        if (!m_enabled || !m_effect) {
            beep();
            return;
        }
        // Counted before the status check: a file already known to be unplayable adds one play and
        // one beep, a player that is not open only a beep.
        SoundMonitor::countPlay();
        if (m_effect->status() == QSoundEffect::Error) {
            beep();
            return;
        }
        m_playRequested = true;
        // A sound still running is cut off and starts again from the beginning.
        m_effect->stop();
        m_effect->play();
    });
}

void SoundPlayer::close()
{
    swallowing([this] {
        m_playRequested = false;
        m_effect.reset();
    });
}

void SoundPlayer::beep()
{
    swallowing([] {
        SoundMonitor::countBeep();
        QApplication::beep();
    });
}

void SoundPlayer::onStatusChanged()
{
    // The file turned out unplayable after play() was asked for: the operator still hears a beep.
    swallowing([this] {
        if (m_playRequested && m_effect && m_effect->status() == QSoundEffect::Error) {
            // Cleared so that one request gives one late beep at most.
            m_playRequested = false;
            beep();
        }
    });
}

} // namespace korva::sound
