#include "host/VirtualReader.h"
#include "platform/serial/SerialPort.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class VirtualReaderTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void typedCodesReachTheScreensPort();
    void scriptedCodesArriveInOrder();
    void leavesASitesPortIniAlone();
    void rewritesItsOwnPortIniAndRemovesItAtTheEnd();

private:
    void openPortFromIni();
    QString iniPath() const { return m_dir->filePath(u"PORT.INI"_s); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<korva::SerialPort> m_port;
    QStringList m_packets;
};

void VirtualReaderTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_port = std::make_unique<korva::SerialPort>();
    m_port->setAfterOpenHandler([this] { m_port->collector().setEndMarker(u"\r\n"_s); });
    m_port->setPacketHandler([this](const QString &packet) { m_packets.append(packet); });
    m_packets.clear();
}

void VirtualReaderTest::cleanup()
{
    m_port.reset();
}

void VirtualReaderTest::openPortFromIni()
{
    m_port->loadSettings(iniPath(), u"ComPort2"_s);
    m_port->open();
}

void VirtualReaderTest::typedCodesReachTheScreensPort()
{
    VirtualReader reader;
    QVERIFY2(reader.start(m_dir->path()), qPrintable(reader.errorString()));
    openPortFromIni();
    QCOMPARE(m_port->settings().port, reader.devicePath());
    reader.show();
    auto *field = reader.findChild<QLineEdit *>(u"edtCodigo"_s);

    QTest::keyClicks(field, u"0012345678"_s);
    QTest::keyClick(field, Qt::Key_Return);

    QTRY_COMPARE(m_packets, QStringList{u"0012345678"_s});
    QCOMPARE(field->text(), QString());
}

void VirtualReaderTest::scriptedCodesArriveInOrder()
{
    QString error;
    const auto reader = VirtualReader::startIn(m_dir->path(), {u"111"_s, u"222"_s}, error);
    QVERIFY2(reader, qPrintable(error));
    openPortFromIni();

    QTRY_COMPARE_WITH_TIMEOUT(m_packets.size(), 2, 10000);
    QCOMPARE(m_packets, (QStringList{u"111"_s, u"222"_s}));
}

void VirtualReaderTest::leavesASitesPortIniAlone()
{
    QFile site(iniPath());
    QVERIFY(site.open(QIODevice::WriteOnly));
    site.write("[ComPort2]\r\nPort=COM3\r\n");
    site.close();

    QString error;
    const auto reader = VirtualReader::startIn(m_dir->path(), {}, error);

    QVERIFY(!reader);
    QVERIFY2(error.contains(u"PORT.INI"_s), qPrintable(error));
    QVERIFY(site.open(QIODevice::ReadOnly));
    QCOMPARE(site.readAll(), QByteArray("[ComPort2]\r\nPort=COM3\r\n"));
}

void VirtualReaderTest::rewritesItsOwnPortIniAndRemovesItAtTheEnd()
{
    QString firstDevice;
    {
        VirtualReader first;
        QVERIFY(first.start(m_dir->path()));
        firstDevice = first.devicePath();
        VirtualReader second;
        QVERIFY2(second.start(m_dir->path()), qPrintable(second.errorString()));
        openPortFromIni();
        QCOMPARE(m_port->settings().port, second.devicePath());
        QVERIFY(second.devicePath() != firstDevice);
        m_port->close();
    }

    QVERIFY(!QFile::exists(iniPath()));
}

QTEST_MAIN(VirtualReaderTest)
#include "tst_virtualreader.moc"
