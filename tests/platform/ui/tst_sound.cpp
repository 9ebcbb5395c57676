#include "platform/sound/SoundMonitor.h"
#include "platform/sound/SoundPlayer.h"
#include "tests/support/TestEnvironment.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

using namespace korva::sound;
using namespace Qt::StringLiterals;

namespace {

// A short, valid 16-bit mono PCM file.
void writeWave(const QString &path)
{
    const quint32 sampleRate = 8000;
    const quint32 samples = 400;
    const quint32 dataBytes = samples * 2;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << sampleRate << quint32(sampleRate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < samples; ++i)
        out << qint16((i % 20) < 10 ? 3000 : -3000);
}

} // namespace

class SoundTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void playsAnExistingFileEachTimeWithoutBeeping();
    void beepsInsteadWhenNotPlayable_data();
    void beepsInsteadWhenNotPlayable();
    void unreadableFileEndsInABeep();

private:
    QTemporaryDir m_folder;
};

void SoundTest::init()
{
    SoundMonitor::reset();
}

void SoundTest::playsAnExistingFileEachTimeWithoutBeeping()
{
    const QString path = m_folder.filePath(u"Ok.wav"_s);
    writeWave(path);
    SoundPlayer player(nullptr, path);
    QVERIFY(player.fileExists());
    player.setEnabled(true);
    for (int i = 0; i < 2; ++i) {
        player.open();
        QVERIFY(player.isOpen());
        player.play();
    }
    QCOMPARE(SoundMonitor::plays(), 2);
    QCOMPARE(SoundMonitor::beeps(), 0);
    player.close();
    QVERIFY(!player.isOpen());
}

void SoundTest::beepsInsteadWhenNotPlayable_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("opened");
    QTest::newRow("disabled player") << true << false << true;
    QTest::newRow("never opened") << true << true << false;
    QTest::newRow("file missing, opened anyway") << false << true << true;
}

void SoundTest::beepsInsteadWhenNotPlayable()
{
    QFETCH(bool, fileThere);
    QFETCH(bool, enabled);
    QFETCH(bool, opened);
    const QString path = m_folder.filePath(u"Erro.wav"_s);
    QFile::remove(path);
    if (fileThere)
        writeWave(path);
    SoundPlayer player(nullptr, path);
    player.setEnabled(enabled);
    if (opened)
        player.open();
    player.play();
    // A missing file is only found out once the player has tried to load it.
    QTRY_COMPARE(SoundMonitor::beeps(), 1);
}

void SoundTest::unreadableFileEndsInABeep()
{
    const QString path = m_folder.filePath(u"broken.wav"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a wave file");
    file.close();
    SoundPlayer player(nullptr, path);
    player.setEnabled(player.fileExists());
    player.open();
    player.play();
    QTRY_COMPARE(SoundMonitor::beeps(), 1);
}

KORVA_TEST_MAIN(SoundTest)
#include "tst_sound.moc"
