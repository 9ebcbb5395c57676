#include "host/VirtualReader.h"
#include "platform/serial/SerialPort.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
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
    void sendsGsAsTheByteAGs1ReaderSends_data();
    void sendsGsAsTheByteAGs1ReaderSends();
    void leavesASitesPortIniAlone();
    void rewritesItsOwnPortIniAndRemovesItAtTheEnd();
    void isPulledOutAndPutBackFromItsMenu();

private:
    void openPortFromIni();
    // Opens the menu of the window's menu bar and clicks the item, as a person does.
    void chooseFromMenu(VirtualReader &reader, const QString &item);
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
    const auto reader = VirtualReader::startIn(m_dir->path(), error);
    QVERIFY2(reader, qPrintable(error));
    openPortFromIni();
    reader->playLater({{ReaderStep::Kind::Scan, u"111"_s}, {ReaderStep::Kind::Scan, u"222"_s}},
                      100);

    QTRY_COMPARE_WITH_TIMEOUT(m_packets.size(), 2, 10000);
    QCOMPARE(m_packets, (QStringList{u"111"_s, u"222"_s}));
}

void VirtualReaderTest::sendsGsAsTheByteAGs1ReaderSends_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("received");

    QTest::newRow("GS1-128 label") << u"]C11726040510L0001{GS}21001000002"_s
                                   << u"]C11726040510L0001\x1d"
                                      "21001000002"_s;
    QTest::newRow("two separators") << u"10A{GS}21B{GS}"_s
                                    << u"10A\x1d"
                                       "21B\x1d"_s;
    QTest::newRow("braces of another text") << u"{G}{gs}"_s << u"{G}{gs}"_s;
}

// What barcodes.txt writes as {GS} reaches the screen's port as the one byte 0x1D, byte for byte.
void VirtualReaderTest::sendsGsAsTheByteAGs1ReaderSends()
{
    QFETCH(QString, written);
    QFETCH(QString, received);
    VirtualReader reader;
    QVERIFY2(reader.start(m_dir->path()), qPrintable(reader.errorString()));
    openPortFromIni();

    QVERIFY(reader.scan(written));

    QTRY_COMPARE(m_packets, QStringList{received});
}

void VirtualReaderTest::leavesASitesPortIniAlone()
{
    QFile site(iniPath());
    QVERIFY(site.open(QIODevice::WriteOnly));
    site.write("[ComPort2]\r\nPort=COM3\r\n");
    site.close();

    QString error;
    const auto reader = VirtualReader::startIn(m_dir->path(), error);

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

void VirtualReaderTest::chooseFromMenu(VirtualReader &reader, const QString &item)
{
    auto *bar = reader.findChild<QMenuBar *>();
    QVERIFY(bar);
    QAction *menuAction = bar->actions().constFirst();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
    QMenu *menu = menuAction->menu();
    QTRY_VERIFY(menu->isVisible());
    QAction *action = menu->findChild<QAction *>(item);
    QVERIFY(action && action->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
}

void VirtualReaderTest::isPulledOutAndPutBackFromItsMenu()
{
    VirtualReader reader;
    QVERIFY2(reader.start(m_dir->path()), qPrintable(reader.errorString()));
    QStringList losses;
    m_port->setReopenInterval(50);
    m_port->setLostHandler([&](const QString &reason) { losses.append(reason); });
    openPortFromIni();
    reader.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reader));

    chooseFromMenu(reader, u"actDesconectar"_s);

    QTRY_COMPARE(losses.size(), 1);
    QVERIFY(!reader.isPlugged());
    QVERIFY(!reader.scan(u"LOST"_s));
    chooseFromMenu(reader, u"actConectar"_s);
    QTRY_VERIFY(m_port->isOpen());
    auto *field = reader.findChild<QLineEdit *>(u"edtCodigo"_s);
    QTest::keyClicks(field, u"BACK"_s);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(m_packets, QStringList{u"BACK"_s});
    QCOMPARE(m_port->settings().port, reader.devicePath());
}

QTEST_MAIN(VirtualReaderTest)
#include "tst_virtualreader.moc"
