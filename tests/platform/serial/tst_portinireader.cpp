/*
 * Checks how serial port settings are read from one section of an INI text. PortIniReader::read
 * takes the text, the section name and the settings in force, and returns new settings with a list
 * of diagnostics; settingsText turns those settings into one line, so that a row can compare them
 * at once. One table starts from default settings, and another from changed ones to show which of
 * them survive. The last passes raw bytes through decode first, as the encoding of the file is not
 * known beforehand.
 */
#include "SettingsText.h"

#include "platform/serial/PortIniReader.h"

#include <QTest>

using namespace korva;

namespace {

const QString section = QStringLiteral("ComPort2");
// The order is port, speed, frame, flow control, DTR and DSR. In the frame, 8N1 stands for 8 data
// bits, no parity and 1 stop bit.
const QString defaults = QStringLiteral("COM1 9600 8N1 hardware dtr=0 dsr=0");

QString ini(const QString &body)
{
    // The header ends in a carriage return and line feed while many bodies use a line feed alone,
    // so such rows also cover mixed line ends.
    return QStringLiteral("[ComPort2]\r\n") + body;
}

} // namespace

class PortIniReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheTable_data();
    void readsTheTable();
    void keepsTheCurrentValuesTheFileLeavesAlone_data();
    void keepsTheCurrentValuesTheFileLeavesAlone();
    void decodesTheFile_data();
    void decodesTheFile();
};

void PortIniReaderTest::readsTheTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Only the number of diagnostics is compared, so their wording can change freely.
    QTest::addColumn<int>("diagnostics");

    QTest::newRow("empty file") << QString() << defaults << 0;
    QTest::newRow("no ComPort2 section")
        << QStringLiteral("[ComPort1]\nPort=COM7\nBaudRate=115200\n") << defaults << 0;
    QTest::newRow("empty section") << ini({}) << defaults << 0;
    QTest::newRow("every key") << ini(QStringLiteral(
                                      "Port=COM3\nBaudRate=19200\nStopBits=2\nDataBits=7\n"
                                      "Parity=Even\nFlowControl=None\n"))
                               << QStringLiteral("COM3 19200 7E2 none dtr=0 dsr=0") << 0;
    QTest::newRow("section, keys and values in any case")
        << QStringLiteral(
               "[comport2]\nport=COM4\nbaudrate=4800\nPARITY=odd\nflowcontrol=SOFTWARE\n")
        << QStringLiteral("COM4 4800 8O1 software dtr=0 dsr=0") << 0;
    QTest::newRow("blanks around names and values")
        << QStringLiteral("  [ ComPort2 ]  \n  Port =  /dev/ttyUSB0  \n BaudRate = 38400\n")
        << QStringLiteral("/dev/ttyUSB0 38400 8N1 hardware dtr=0 dsr=0") << 0;
    // The port name is not checked against any pattern: blanks and accented letters pass through
    // unchanged.
    QTest::newRow("port name taken as it is")
        << ini(QStringLiteral("Port=leitor da balança"))
        << QStringLiteral("leitor da balança 9600 8N1 hardware dtr=0 dsr=0") << 0;
    QTest::newRow("custom speed in small letters")
        << ini(QStringLiteral("BaudRate=custom\nCustomBaudRate=31250\n"))
        << QStringLiteral("COM1 custom 31250 8N1 hardware dtr=0 dsr=0") << 0;
    // A missing custom speed is no error: the value already in the settings, 9600, stays in use
    // and nothing is reported.
    QTest::newRow("custom speed without its value")
        << ini(QStringLiteral("BaudRate=Custom\n"))
        << QStringLiteral("COM1 custom 9600 8N1 hardware dtr=0 dsr=0") << 0;
    // Here the value is present but unusable, so 9600 stays as in the row before, with one
    // diagnostic. The speed still counts as custom.
    QTest::newRow("custom speed not a number")
        << ini(QStringLiteral("BaudRate=Custom\nCustomBaudRate=fast\n"))
        << QStringLiteral("COM1 custom 9600 8N1 hardware dtr=0 dsr=0") << 1;
    QTest::newRow("custom speed ignored unless custom")
        << ini(QStringLiteral("BaudRate=2400\nCustomBaudRate=31250\n"))
        << QStringLiteral("COM1 2400 8N1 hardware dtr=0 dsr=0") << 0;
    // The dot is not accepted as a thousands separator. The speed falls back to 9600 instead of
    // becoming 19 or 19200.
    QTest::newRow("19.200 is not a speed")
        << ini(QStringLiteral("BaudRate=19.200")) << defaults << 1;
    QTest::newRow("every listed speed: 256000")
        << ini(QStringLiteral("BaudRate=256000"))
        << QStringLiteral("COM1 256000 8N1 hardware dtr=0 dsr=0") << 0;
    QTest::newRow("every listed speed: 110")
        << ini(QStringLiteral("BaudRate=110"))
        << QStringLiteral("COM1 110 8N1 hardware dtr=0 dsr=0") << 0;
    // A well-formed number is not enough. A speed outside the list must be given through Custom
    // and CustomBaudRate.
    QTest::newRow("unlisted speed 250000")
        << ini(QStringLiteral("BaudRate=250000")) << defaults << 1;
    QTest::newRow("stop bits 1.5") << ini(QStringLiteral("StopBits=1.5"))
                                   << QStringLiteral("COM1 9600 8N1.5 hardware dtr=0 dsr=0") << 0;
    QTest::newRow("stop bits 3") << ini(QStringLiteral("StopBits=3")) << defaults << 1;
    QTest::newRow("data bits 5") << ini(QStringLiteral("DataBits=5"))
                                 << QStringLiteral("COM1 9600 5N1 hardware dtr=0 dsr=0") << 0;
    QTest::newRow("data bits 9") << ini(QStringLiteral("DataBits=9")) << defaults << 1;
    QTest::newRow("mark and space parity")
        << ini(QStringLiteral("Parity=MARK"))
        << QStringLiteral("COM1 9600 8M1 hardware dtr=0 dsr=0") << 0;
    QTest::newRow("space parity") << ini(QStringLiteral("Parity=space"))
                                  << QStringLiteral("COM1 9600 8S1 hardware dtr=0 dsr=0") << 0;
    // Parity must be written as a whole word; the letter used in 8N1 is not accepted.
    QTest::newRow("parity not recognised") << ini(QStringLiteral("Parity=N")) << defaults << 1;
    // Each bad value is reported by itself, five in all. An unrecognised flow control keeps the
    // lines passed in, and those are the hardware defaults here, which is why the result equals
    // the plain defaults.
    QTest::newRow("every value wrong at once")
        << ini(QStringLiteral("BaudRate=x\nStopBits=x\nDataBits=x\nParity=x\nFlowControl=x\n"))
        << defaults << 5;
    // Repeats are ignored without a diagnostic. The second ComPort2 section is skipped entirely,
    // so its speed of 1200 does not fill the gap left by the first and the result stays at 9600.
    QTest::newRow("first section and first key win")
        << QStringLiteral(
               "[ComPort2]\nPort=COM5\nPort=COM6\n[ComPort2]\nPort=COM7\nBaudRate=1200\n")
        << QStringLiteral("COM5 9600 8N1 hardware dtr=0 dsr=0") << 0;
    // Lines without an equals sign or without a name before it are passed over silently. The
    // section ends at the next header, so the speed of 300 under Depois has no effect.
    QTest::newRow("comments, stray lines and other sections ignored")
        << QStringLiteral("; leitor\n[Outro]\nPort=COM9\n[ComPort2]\n;Port=COM8\nlixo\n=x\n"
                          "Port=COM2\n[Depois]\nBaudRate=300\n")
        << QStringLiteral("COM2 9600 8N1 hardware dtr=0 dsr=0") << 0;
    QTest::newRow("old Mac line ends")
        << QStringLiteral("[ComPort2]\rPort=COM2\rBaudRate=57600\r")
        << QStringLiteral("COM2 57600 8N1 hardware dtr=0 dsr=0") << 0;
    // The line is split at its first equals sign only, so later ones belong to the value.
    QTest::newRow("value holding an equals sign")
        << ini(QStringLiteral("Port=a=b")) << QStringLiteral("a=b 9600 8N1 hardware dtr=0 dsr=0")
        << 0;
    // A key with an empty value differs from a missing key: it replaces COM1 with nothing, hence
    // the leading blank in the expected line.
    QTest::newRow("empty port name kept")
        << ini(QStringLiteral("Port=")) << QStringLiteral(" 9600 8N1 hardware dtr=0 dsr=0") << 0;
}

void PortIniReaderTest::readsTheTable()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, diagnostics);

    const PortIniResult result = PortIniReader::read(text, section, PortSettings{});

    QCOMPARE(settingsText(result.settings), expected);
    QCOMPARE(result.diagnostics.size(), diagnostics);
}

void PortIniReaderTest::keepsTheCurrentValuesTheFileLeavesAlone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Custom names no lines of its own, so CTS, RTS and XON/XOFF stay as they were. In xon=1/0 the
    // first figure is the output side, which the test switches on.
    QTest::newRow("custom flow keeps every line")
        << ini(QStringLiteral("FlowControl=custom"))
        << QStringLiteral("COM1 9600 8N1 cts=0 rts=1 xon=1/0 dtr=1 dsr=1");
    QTest::newRow("unrecognised flow is custom")
        << ini(QStringLiteral("FlowControl=RTS/CTS"))
        << QStringLiteral("COM1 9600 8N1 cts=0 rts=1 xon=1/0 dtr=1 dsr=1");
    QTest::newRow("hardware keeps DTR and DSR")
        << ini(QStringLiteral("FlowControl=Hardware"))
        << QStringLiteral("COM1 9600 8N1 hardware dtr=1 dsr=1");
    // A missing key is not treated like an unknown word: it selects hardware flow and replaces the
    // current CTS, RTS and XON/XOFF choice. DTR and DSR are left alone.
    QTest::newRow("missing flow is hardware")
        << ini({}) << QStringLiteral("COM1 9600 8N1 hardware dtr=1 dsr=1");
    QTest::newRow("software keeps DTR and DSR")
        << ini(QStringLiteral("FlowControl=Software"))
        << QStringLiteral("COM1 9600 8N1 software dtr=1 dsr=1");
    QTest::newRow("custom speed kept when the speed is listed")
        << ini(QStringLiteral("BaudRate=1200\nFlowControl=None"))
        << QStringLiteral("COM1 1200 8N1 none dtr=1 dsr=1");
}

void PortIniReaderTest::keepsTheCurrentValuesTheFileLeavesAlone()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    PortSettings current;
    // COM9 and 115200 appear in no expected line. A missing Port or BaudRate gives COM1 or 9600,
    // not the current value, unlike the custom speed and the flow lines.
    current.port = QStringLiteral("COM9");
    current.baudRate = 115200;
    current.customBaudRate = 31250;
    current.flowControl.outCtsFlow = false;
    current.flowControl.outDsrFlow = true;
    current.flowControl.dtr = DtrControl::Enable;
    current.flowControl.rts = RtsControl::Enable;
    current.flowControl.xonXoffOut = true;

    const PortIniResult result = PortIniReader::read(text, section, current);

    QCOMPARE(settingsText(result.settings), expected);
    // Compared separately because the text shows the custom speed only while it is in use, and
    // these rows use a listed one.
    QCOMPARE(result.settings.customBaudRate, 31250);
}

void PortIniReaderTest::decodesTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("port");

    // The byte-order mark has to go, or the first line would not begin with the bracket and the
    // section would be missed. The literal is broken before the a because a is a hex digit and
    // would join the escape \xA7.
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF[ComPort2]\nPort=Balan\xC3\xA7"
                      "a\n")
        << QStringLiteral("Balança");
    QTest::newRow("UTF-8") << QByteArray("[ComPort2]\nPort=Balan\xC3\xA7"
                                         "a\n")
                           << QStringLiteral("Balança");
    // The byte 0xE7 opens a three-byte sequence in UTF-8, but a plain a follows. The text is
    // therefore not valid UTF-8 and is read as Latin-1, where 0xE7 is ç.
    QTest::newRow("Windows Latin-1") << QByteArray("[ComPort2]\nPort=Balan\xE7"
                                                   "a\n")
                                     << QStringLiteral("Balança");
}

void PortIniReaderTest::decodesTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, port);

    const PortIniResult result =
        PortIniReader::read(PortIniReader::decode(bytes), section, PortSettings{});

    QCOMPARE(result.settings.port, port);
}

QTEST_GUILESS_MAIN(PortIniReaderTest)
#include "tst_portinireader.moc"
