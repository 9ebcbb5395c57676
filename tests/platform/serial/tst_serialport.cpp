#include "platform/serial/PluggableTerminal.h"
#include "platform/serial/PseudoTerminal.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialPortError.h"
#include "tests/support/UnreadableFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

using namespace korva;
using namespace Qt::StringLiterals;

using Writes = QList<QByteArray>;

namespace {

const QString crlf = QStringLiteral("\r\n");

// The line settings of the device side as the reader left them.
termios deviceSettings(const QString &path)
{
    termios tio{};
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (handle >= 0) {
        ::tcgetattr(handle, &tio);
        ::close(handle);
    }
    return tio;
}

} // namespace

class SerialPortTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void deliversOneReadingPerLine_data();
    void deliversOneReadingPerLine();
    void discardsNullBytesOnlyWhileAsked_data();
    void discardsNullBytesOnlyWhileAsked();
    void readsNothingWhileAPacketIsHandled();
    void purgeDropsWhatArrivedDuringThePacket();
    void purgeDropsThePacketItCutWhole_data();
    void purgeDropsThePacketItCutWhole();
    void deliversTheRestOfABatchAfterAModalHandler();
    void closingInsideAHandlerStopsTheBatch();
    void aFailingHandlerLeavesTheReaderRunning();
    void runsTheAfterOpenHandlerAtEveryOpening();
    void refusesPortsThatCannotBeOpened_data();
    void refusesPortsThatCannotBeOpened();
    void refusesAPortInUse();
    void loadsPortIniAndReadsThroughIt_data();
    void loadsPortIniAndReadsThroughIt();
    void aMissingPortIniGivesTheDefaults();
    void appliesTheLineSettings_data();
    void appliesTheLineSettings();
    void reportsAPortIniThatCannotBeRead_data();
    void reportsAPortIniThatCannotBeRead();
    void readsAPortIniUpToTheSizeLimit();
    void reportsALostDeviceOnceAndReopensIt();
    void opensADeviceThatAppearsLater();
    void closingEndsTheReopening();
    void withoutAReopenIntervalALostPortStaysClosed();

private:
    void openOnTerminal();
    // A reader behind a stable name, watched for losses and reopening every 50 ms.
    std::unique_ptr<PluggableTerminal> pluggableReader();
    void writeIni(const QByteArray &body, const QString &name = QStringLiteral("PORT.INI"));
    QString iniPath() const { return m_dir->filePath(QStringLiteral("PORT.INI")); }

    std::unique_ptr<PseudoTerminal> m_terminal;
    std::unique_ptr<SerialPort> m_port;
    QStringList m_packets;
    QStringList m_losses;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void SerialPortTest::initTestCase()
{
    // No site settings: every COM name maps to its default device.
    qputenv("KORVA_SETTINGS",
            QDir::temp().filePath(u"korva-serial-no-settings.ini"_s).toLocal8Bit());
}

void SerialPortTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_terminal = std::make_unique<PseudoTerminal>();
    QVERIFY2(m_terminal->isValid(), qPrintable(m_terminal->errorString()));
    m_port = std::make_unique<SerialPort>();
    m_port->setAfterOpenHandler([this] { m_port->collector().setEndMarker(crlf); });
    m_port->setPacketHandler([this](const QString &packet) { m_packets.append(packet); });
    m_packets.clear();
    m_losses.clear();
}

void SerialPortTest::cleanup()
{
    m_port.reset();
    m_terminal.reset();
}

void SerialPortTest::openOnTerminal()
{
    PortSettings settings;
    settings.port = m_terminal->devicePath();
    m_port->setSettings(settings);
    m_port->open();
    QVERIFY(m_port->isOpen());
}

std::unique_ptr<PluggableTerminal> SerialPortTest::pluggableReader()
{
    auto reader = std::make_unique<PluggableTerminal>(m_dir->filePath(u"reader"_s));
    PortSettings settings;
    settings.port = reader->linkPath();
    m_port->setSettings(settings);
    m_port->setReopenInterval(50);
    m_port->setLostHandler([this](const QString &reason) { m_losses.append(reason); });
    return reader;
}

void SerialPortTest::writeIni(const QByteArray &body, const QString &name)
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body);
}

void SerialPortTest::deliversOneReadingPerLine_data()
{
    QTest::addColumn<Writes>("writes");
    QTest::addColumn<QStringList>("packets");

    QTest::newRow("one line") << Writes{"0012345678\r\n"} << QStringList{u"0012345678"_s};
    QTest::newRow("two codes in one write")
        << Writes{"111111\r\n222222\r\n"} << QStringList{u"111111"_s, u"222222"_s};
    QTest::newRow("lines in separate writes") << Writes{"111111\r\n", "222222\r\n", "333333\r\n"}
                                              << QStringList{u"111111"_s, u"222222"_s, u"333333"_s};
    QTest::newRow("code split over writes")
        << Writes{"0012", "345678\r", "\n"} << QStringList{u"0012345678"_s};
    QTest::newRow("carriage returns only, dropped up to the next line end")
        << Writes{QByteArray("0012345678\r").repeated(93) + "x", "LAST\r\n", "NEXT\r\n"}
        << QStringList{u"NEXT"_s};
    QTest::newRow("1024 characters are a reading")
        << Writes{QByteArray(1024, '7') + "\r\n"} << QStringList{QString(1024, u'7')};
    QTest::newRow("blanks and control characters reach the handler")
        << Writes{" \x02"
                  "0012345678\x03\t\r\n"}
        << QStringList{u" \x02"
                       "0012345678\x03\t"_s};
}

void SerialPortTest::deliversOneReadingPerLine()
{
    QFETCH(Writes, writes);
    QFETCH(QStringList, packets);
    openOnTerminal();

    for (const QByteArray &bytes : writes)
        QVERIFY(m_terminal->write(bytes));

    QTRY_COMPARE(m_packets.size(), packets.size());
    QCOMPARE(m_packets, packets);
}

void SerialPortTest::discardsNullBytesOnlyWhileAsked_data()
{
    QTest::addColumn<bool>("discard");
    QTest::addColumn<QString>("packet");

    QTest::newRow("discarding") << true << QStringLiteral("12");
    QTest::newRow("keeping") << false
                             << QStringView(u"1\0"
                                            "2",
                                            3)
                                    .toString();
}

void SerialPortTest::discardsNullBytesOnlyWhileAsked()
{
    QFETCH(bool, discard);
    QFETCH(QString, packet);
    openOnTerminal();

    m_port->setDiscardNull(discard);
    QVERIFY(m_terminal->write(QByteArrayView("1\0"
                                             "2\r\n",
                                             5)));

    QTRY_COMPARE(m_packets.size(), 1);
    QCOMPARE(m_packets.first(), packet);
}

void SerialPortTest::readsNothingWhileAPacketIsHandled()
{
    int pendingDuringHandler = -1;
    m_port->setPacketHandler([&](const QString &packet) {
        m_packets.append(packet);
        if (packet != QLatin1String("FIRST"))
            return;
        m_terminal->write("SECOND\r\n");
        QTRY_COMPARE(m_terminal->pendingAtDevice(), 8);
        // Long enough for a reader that did not wait to have taken the bytes.
        QTest::qWait(200);
        pendingDuringHandler = m_terminal->pendingAtDevice();
    });
    openOnTerminal();

    QVERIFY(m_terminal->write("FIRST\r\n"));

    QTRY_COMPARE(m_packets.size(), 2);
    QCOMPARE(pendingDuringHandler, 8);
    QCOMPARE(m_packets, (QStringList{u"FIRST"_s, u"SECOND"_s}));
}

void SerialPortTest::purgeDropsWhatArrivedDuringThePacket()
{
    m_port->setPacketHandler([&](const QString &packet) {
        m_packets.append(packet);
        if (packet != QLatin1String("FIRST"))
            return;
        m_terminal->write("WHILE UP\r\n");
        QTRY_COMPARE(m_terminal->pendingAtDevice(), 10);
        m_port->purge();
    });
    openOnTerminal();

    QVERIFY(m_terminal->write("FIRST\r\n"));
    QTRY_COMPARE(m_packets.size(), 1);
    QTRY_COMPARE(m_terminal->pendingAtDevice(), 0);
    QVERIFY(m_terminal->write("AFTER\r\n"));

    QTRY_COMPARE(m_packets.size(), 2);
    QCOMPARE(m_packets, (QStringList{u"FIRST"_s, u"AFTER"_s}));
}

void SerialPortTest::purgeDropsThePacketItCutWhole_data()
{
    QTest::addColumn<QByteArray>("batch");
    QTest::addColumn<QByteArray>("whileHandled");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("packets");

    const QStringList firstAndAfter{u"FIRST"_s, u"AFTER"_s};
    QTest::newRow("reading cut: its tail is no reading")
        << QByteArray("FIRST\r\n") << QByteArray("SECO") << QByteArray("ND\r\nAFTER\r\n")
        << firstAndAfter;
    QTest::newRow("marker cut: no reading of a line feed")
        << QByteArray("FIRST\r\n") << QByteArray("SECOND\r") << QByteArray("\nAFTER\r\n")
        << firstAndAfter;
    QTest::newRow("rest of the batch's last reading thrown away: nothing glued to the next")
        << QByteArray("FIRST\r\nSEC") << QByteArray("OND\r\n") << QByteArray("AFTER\r\n")
        << firstAndAfter;
    QTest::newRow("middle of the batch's last reading thrown away")
        << QByteArray("FIRST\r\nSEC") << QByteArray("ON") << QByteArray("D\r\nAFTER\r\n")
        << firstAndAfter;
    QTest::newRow("only blanks and control characters before a reading thrown away")
        << QByteArray("FIRST\r\n") << QByteArray(" \x02") << QByteArray("SECOND\r\n")
        << QStringList{u"FIRST"_s, u"SECOND"_s};
    QTest::newRow("nothing thrown away: the batch's last reading completes")
        << QByteArray("FIRST\r\nSEC") << QByteArray() << QByteArray("OND\r\n")
        << QStringList{u"FIRST"_s, u"SECOND"_s};
}

void SerialPortTest::purgeDropsThePacketItCutWhole()
{
    QFETCH(QByteArray, batch);
    QFETCH(QByteArray, whileHandled);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, packets);
    m_port->setPacketHandler([&](const QString &packet) {
        m_packets.append(packet);
        if (packet != QLatin1String("FIRST"))
            return;
        m_terminal->write(whileHandled);
        QTRY_COMPARE(m_terminal->pendingAtDevice(), int(whileHandled.size()));
        m_port->purge();
    });
    openOnTerminal();

    QVERIFY(m_terminal->write(batch));
    QTRY_COMPARE(m_packets.size(), 1);
    QTRY_COMPARE(m_terminal->pendingAtDevice(), 0);
    QVERIFY(m_terminal->write(after));

    QTRY_COMPARE(m_packets.size(), packets.size());
    QTest::qWait(50);
    QCOMPARE(m_packets, packets);
    // Outside a packet the reader's thread may be reading: what it took could not be told apart.
    QVERIFY_THROWS_EXCEPTION(SerialPortError, m_port->purge());
}

void SerialPortTest::deliversTheRestOfABatchAfterAModalHandler()
{
    QStringList steps;
    m_port->setPacketHandler([&](const QString &packet) {
        steps.append(QStringLiteral("begin ") + packet);
        if (packet == QLatin1String("A")) {
            // A modal box would run a loop of its own here.
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
        steps.append(QStringLiteral("end ") + packet);
    });
    openOnTerminal();

    QVERIFY(m_terminal->write("A\r\nB\r\nC\r\n"));

    QTRY_COMPARE(steps.size(), 6);
    QCOMPARE(steps, (QStringList{u"begin A"_s, u"end A"_s, u"begin B"_s, u"end B"_s, u"begin C"_s,
                                 u"end C"_s}));
}

void SerialPortTest::closingInsideAHandlerStopsTheBatch()
{
    m_port->setPacketHandler([&](const QString &packet) {
        m_packets.append(packet);
        m_port->close();
    });
    openOnTerminal();

    QVERIFY(m_terminal->write("A\r\nB\r\n"));

    QTRY_VERIFY(!m_packets.isEmpty());
    QVERIFY(!m_port->isOpen());
    QTest::qWait(100);
    QCOMPARE(m_packets, QStringList{u"A"_s});
}

void SerialPortTest::aFailingHandlerLeavesTheReaderRunning()
{
    QStringList failures;
    m_port->setPacketHandler([&](const QString &packet) {
        if (packet == QLatin1String("BAD"))
            throw std::runtime_error("database gone");
        m_packets.append(packet);
    });
    m_port->setFailureHandler([&](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            failures.append(QString::fromUtf8(error.what()));
        }
    });
    openOnTerminal();

    QVERIFY(m_terminal->write("BAD\r\nGOOD\r\n"));
    QTRY_COMPARE(m_packets.size(), 1);
    QVERIFY(m_terminal->write("BAD\r\n"));
    QVERIFY(m_terminal->write("AGAIN\r\n"));

    QTRY_COMPARE(m_packets.size(), 2);
    QCOMPARE(m_packets, (QStringList{u"GOOD"_s, u"AGAIN"_s}));
    QCOMPARE(failures, (QStringList{u"database gone"_s, u"database gone"_s}));
}

void SerialPortTest::runsTheAfterOpenHandlerAtEveryOpening()
{
    int openings = 0;
    m_port->setAfterOpenHandler([&] {
        ++openings;
        m_port->collector().setEndMarker(crlf);
    });
    openOnTerminal();
    QVERIFY(m_terminal->write("HALF A C"));
    QTRY_COMPARE(m_port->collector().held(), QStringLiteral("HALF A C"));

    m_port->collector().setEndMarker(QStringLiteral("#"));
    m_port->open();
    QVERIFY(m_terminal->write("ODE\r\n"));

    QTRY_COMPARE(m_packets.size(), 1);
    QCOMPARE(m_packets.first(), QStringLiteral("ODE"));
    QCOMPARE(openings, 2);
}

void SerialPortTest::refusesPortsThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("customBaudRate");

    QTest::newRow("missing device") << QStringLiteral("/dev/korva-no-such-reader") << 0;
    QTest::newRow("COM name mapped to nothing") << QStringLiteral("COM99") << 0;
    QTest::newRow("a directory") << QStringLiteral("/tmp") << 0;
    QTest::newRow("a regular file") << QStringLiteral("/etc/hostname") << 0;
    QTest::newRow("not a terminal") << QStringLiteral("/dev/null") << 0;
    QTest::newRow("empty name") << QString() << 0;
    QTest::newRow("speed zero") << QStringLiteral("terminal") << -1;
}

void SerialPortTest::refusesPortsThatCannotBeOpened()
{
    QFETCH(QString, port);
    QFETCH(int, customBaudRate);
    PortSettings settings;
    settings.port = port == QLatin1String("terminal") ? m_terminal->devicePath() : port;
    settings.baudRateIsCustom = customBaudRate != 0;
    settings.customBaudRate = qMax(0, customBaudRate);
    m_port->setSettings(settings);
    bool afterOpenRan = false;
    m_port->setAfterOpenHandler([&] { afterOpenRan = true; });

    QVERIFY_THROWS_EXCEPTION(SerialPortError, m_port->open());

    QVERIFY(!m_port->isOpen());
    QVERIFY(!afterOpenRan);
    QVERIFY_THROWS_EXCEPTION(SerialPortError, m_port->purge());
}

void SerialPortTest::refusesAPortInUse()
{
    openOnTerminal();
    SerialPort second;
    second.setSettings(m_port->settings());

    QVERIFY_THROWS_EXCEPTION(SerialPortError, second.open());

    QVERIFY(m_terminal->write("STILL MINE\r\n"));
    QTRY_COMPARE(m_packets, QStringList{u"STILL MINE"_s});
}

void SerialPortTest::loadsPortIniAndReadsThroughIt_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("custom");

    QTest::newRow("port only") << "PORT.INI" << QByteArray() << 9600 << false;
    QTest::newRow("custom in small letters")
        << "PORT.INI" << QByteArray("BaudRate=custom\r\nCustomBaudRate=31250\r\n") << 31250 << true;
    QTest::newRow("19.200 gives 9600")
        << "PORT.INI" << QByteArray("BaudRate=19.200\r\n") << 9600 << false;
    QTest::newRow("file name in small letters")
        << "port.ini" << QByteArray("baudrate=115200\r\n") << 115200 << false;
    QTest::newRow("file name in mixed case")
        << "Port.Ini" << QByteArray("BaudRate=57600\r\n") << 57600 << false;
}

void SerialPortTest::loadsPortIniAndReadsThroughIt()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, tail);
    QFETCH(int, speed);
    QFETCH(bool, custom);
    writeIni("[ComPort2]\r\nPort=" + QFile::encodeName(m_terminal->devicePath()) + "\r\n" + tail,
             fileName);

    m_port->loadSettings(iniPath(), QStringLiteral("ComPort2"));
    m_port->open();
    QVERIFY(m_terminal->write("0012345678\r\n"));

    QCOMPARE(m_port->settings().effectiveBaudRate(), speed);
    QCOMPARE(m_port->settings().baudRateIsCustom, custom);
    QTRY_COMPARE(m_packets, QStringList{u"0012345678"_s});
}

void SerialPortTest::aMissingPortIniGivesTheDefaults()
{
    PortSettings changed;
    changed.port = QStringLiteral("COM5");
    changed.baudRate = 1200;
    changed.flowControl.setNone();
    m_port->setSettings(changed);

    m_port->loadSettings(iniPath(), QStringLiteral("ComPort2"));

    QCOMPARE(m_port->settings(), PortSettings{});
}

void SerialPortTest::appliesTheLineSettings_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<uint>("cflagMask");
    QTest::addColumn<uint>("cflag");
    QTest::addColumn<uint>("iflagMask");
    QTest::addColumn<uint>("iflag");
    QTest::addColumn<uint>("speed");

    // A pseudo-terminal always runs 8 data bits without parity, whatever it is told.
    const uint frame = PARODD | CSTOPB;
    const uint flow = IXON | IXOFF;
    QTest::newRow("no section: 8N1, hardware flow, 9600")
        << QByteArray("[Other]\r\n") << (frame | CRTSCTS) << uint(CRTSCTS) << flow << 0u
        << uint(B9600);
    QTest::newRow("7E2 software flow at 19200")
        << QByteArray("[ComPort2]\r\nBaudRate=19200\r\nDataBits=7\r\nParity=Even\r\nStopBits=2\r\n"
                      "FlowControl=Software\r\n")
        << (frame | CRTSCTS) << uint(CSTOPB) << flow << flow << uint(B19200);
    QTest::newRow("5O1.5 no flow at 1200")
        << QByteArray("[ComPort2]\r\nBaudRate=1200\r\nDataBits=5\r\nParity=odd\r\nStopBits=1.5\r\n"
                      "FlowControl=none\r\n")
        << (frame | CRTSCTS) << uint(PARODD | CSTOPB) << flow << 0u << uint(B1200);
}

void SerialPortTest::appliesTheLineSettings()
{
    QFETCH(QByteArray, tail);
    QFETCH(uint, cflagMask);
    QFETCH(uint, cflag);
    QFETCH(uint, iflagMask);
    QFETCH(uint, iflag);
    QFETCH(uint, speed);
    writeIni(tail);
    m_port->loadSettings(iniPath(), QStringLiteral("ComPort2"));
    PortSettings settings = m_port->settings();
    settings.port = m_terminal->devicePath();
    m_port->setSettings(settings);

    m_port->open();

    const termios tio = deviceSettings(m_terminal->devicePath());
    QCOMPARE(uint(tio.c_cflag) & cflagMask, cflag);
    QCOMPARE(uint(tio.c_iflag) & iflagMask, iflag);
    QCOMPARE(uint(::cfgetispeed(&tio)), speed);
}

void SerialPortTest::reportsAPortIniThatCannotBeRead_data()
{
    addUnreadableFileRows();
}

void SerialPortTest::reportsAPortIniThatCannotBeRead()
{
    QFETCH(QString, kind);
    const QString path = iniPath();
    QVERIFY(makeUnreadableFile(kind, path));

    QVERIFY_THROWS_EXCEPTION(SerialPortError,
                             m_port->loadSettings(path, QStringLiteral("ComPort2")));

    QCOMPARE(m_port->settings().port, QStringLiteral("COM1"));
}

void SerialPortTest::readsAPortIniUpToTheSizeLimit()
{
    const QByteArray section = "[ComPort2]\r\nPort=COM4\r\n;";
    writeIni(section + QByteArray(64 * 1024 - section.size(), 'x'));
    QCOMPARE(QFileInfo(iniPath()).size(), 64 * 1024);

    m_port->loadSettings(iniPath(), QStringLiteral("ComPort2"));

    QCOMPARE(m_port->settings().port, QStringLiteral("COM4"));
}

void SerialPortTest::reportsALostDeviceOnceAndReopensIt()
{
    const auto reader = pluggableReader();
    QVERIFY2(reader->isPlugged(), qPrintable(reader->errorString()));
    m_port->open();
    QVERIFY(reader->write("BEFORE\r\n"));
    QTRY_COMPARE(m_packets, QStringList{u"BEFORE"_s});

    reader->unplug();

    QTRY_COMPARE(m_losses.size(), 1);
    QVERIFY(!m_port->isOpen());
    QVERIFY(m_port->isReopening());
    // Many reopening attempts fail meanwhile, quietly.
    QTest::qWait(500);
    QCOMPARE(m_losses.size(), 1);
    QVERIFY(reader->plug());
    QTRY_VERIFY(m_port->isOpen());
    QVERIFY(!m_port->isReopening());
    QVERIFY(reader->write("AFTER\r\n"));
    QTRY_COMPARE(m_packets, (QStringList{u"BEFORE"_s, u"AFTER"_s}));
    QCOMPARE(m_losses.size(), 1);
}

void SerialPortTest::opensADeviceThatAppearsLater()
{
    const auto reader = pluggableReader();
    reader->unplug();
    QVERIFY_THROWS_EXCEPTION(SerialPortError, m_port->open());
    QVERIFY(m_port->isReopening());

    QVERIFY(reader->plug());

    QTRY_VERIFY(m_port->isOpen());
    QVERIFY(reader->write("LATE\r\n"));
    QTRY_COMPARE(m_packets, QStringList{u"LATE"_s});
    QVERIFY(m_losses.isEmpty());
}

void SerialPortTest::closingEndsTheReopening()
{
    const auto reader = pluggableReader();
    m_port->open();
    reader->unplug();
    QTRY_COMPARE(m_losses.size(), 1);

    m_port->close();
    QVERIFY(reader->plug());
    QTest::qWait(300);

    QVERIFY(!m_port->isReopening());
    QVERIFY(!m_port->isOpen());
}

void SerialPortTest::withoutAReopenIntervalALostPortStaysClosed()
{
    const auto reader = pluggableReader();
    m_port->setReopenInterval(0);
    m_port->open();

    reader->unplug();
    QTRY_COMPARE(m_losses.size(), 1);
    QVERIFY(reader->plug());
    QTest::qWait(300);

    QVERIFY(!m_port->isOpen());
    QVERIFY(!m_port->isReopening());
}

QTEST_GUILESS_MAIN(SerialPortTest)
#include "tst_serialport.moc"
