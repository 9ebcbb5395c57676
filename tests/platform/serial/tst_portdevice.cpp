/*
 * Checks how port names such as COM1 become device paths. A KORVA_SERIAL_COM variable or the
 * serial section of the settings file can name the device for a COM port; without either, the
 * number less one picks a ttyS device. The tests prepare the environment, ask PortDevice::path,
 * and put the environment back before they compare, because a failed comparison leaves the
 * function at once.
 */
#include "platform/serial/PortDevice.h"

#include <QTemporaryDir>
#include <QTest>

using namespace korva;

class PortDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void mapsNamesToDevices_data();
    void mapsNamesToDevices();
    void readsTheMappingFromTheSettingsFile();

private:
    QTemporaryDir m_dir;
};

void PortDeviceTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Names a file that is not created, so the settings of the machine running the tests cannot
    // change the expected defaults.
    qputenv("KORVA_SETTINGS", m_dir.filePath(QStringLiteral("absent.ini")).toLocal8Bit());
}

void PortDeviceTest::mapsNamesToDevices_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("device");

    QTest::newRow("COM1 without a setting") << "COM1" << QString() << "/dev/ttyS0";
    // COM ports count from 1 and ttyS devices from 0, so COM12 is ttyS11.
    QTest::newRow("COM12 without a setting") << "COM12" << QString() << "/dev/ttyS11";
    QTest::newRow("COM1 set to a path") << "COM1"
                                        << "/dev/ttyUSB0"
                                        << "/dev/ttyUSB0";
    QTest::newRow("com2 in small letters") << "com2"
                                           << "/dev/ttyACM1"
                                           << "/dev/ttyACM1";
    QTest::newRow("COM3 set to a device name") << "COM3"
                                               << "ttyUSB3"
                                               << "/dev/ttyUSB3";
    // A setting is taken as a device name and not mapped a second time, which would have given
    // /dev/ttyS0.
    QTest::newRow("COM4 set to another COM name") << "COM4"
                                                  << "COM1"
                                                  << "/dev/COM1";
    QTest::newRow("device name") << "ttyUSB0" << QString() << "/dev/ttyUSB0";
    QTest::newRow("device path") << "/dev/serial/by-id/leitor" << QString()
                                 << "/dev/serial/by-id/leitor";
    // Counting starts at COM1, so COM0 has no ttyS device and is looked for under /dev by its own
    // name.
    QTest::newRow("COM0 is a plain name") << "COM0" << QString() << "/dev/COM0";
    QTest::newRow("COM1 with a tail is a plain name") << "COM1:" << QString() << "/dev/COM1:";
}

void PortDeviceTest::mapsNamesToDevices()
{
    QFETCH(QString, name);
    QFETCH(QString, setting);
    QFETCH(QString, device);
    // Keeps what follows the first three letters: com2 gives KORVA_SERIAL_COM2. For names that are
    // not COM ports the result is meaningless but harmless, as their rows set nothing.
    const QByteArray variable =
        QStringLiteral("KORVA_SERIAL_COM%1").arg(name.mid(3)).toUpper().toLatin1();
    if (!setting.isEmpty())
        qputenv(variable.constData(), setting.toLocal8Bit());

    const QString path = PortDevice::path(name);

    qunsetenv(variable.constData());
    QCOMPARE(path, device);
}

void PortDeviceTest::readsTheMappingFromTheSettingsFile()
{
    const QString file = m_dir.filePath(QStringLiteral("korva.ini"));
    QFile ini(file);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[serial]\nCOM2=/dev/ttyUSB7\n");
    ini.close();
    qputenv("KORVA_SETTINGS", file.toLocal8Bit());

    const QString path = PortDevice::path(QStringLiteral("COM2"));

    // Restored before the comparison, so that a failure does not leave the mapping to later tests.
    qputenv("KORVA_SETTINGS", m_dir.filePath(QStringLiteral("absent.ini")).toLocal8Bit());
    QCOMPARE(path, QStringLiteral("/dev/ttyUSB7"));
}

QTEST_GUILESS_MAIN(PortDeviceTest)
#include "tst_portdevice.moc"
