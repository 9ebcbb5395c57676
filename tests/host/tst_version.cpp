// The project's one version, as each program prints it.
#include <QDir>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class VersionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programsPrintTheProjectVersion_data();
    void programsPrintTheProjectVersion();
};

void VersionTest::programsPrintTheProjectVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("demo host") << u"korva-host"_s;
    QTest::newRow("stand-in tool") << u"korva-hostdb"_s;
}

void VersionTest::programsPrintTheProjectVersion()
{
    QFETCH(QString, program);
    QProcess process;
    process.start(QDir(qEnvironmentVariable("KORVA_BINARY_DIR")).filePath(u"bin/"_s + program),
                  {u"--version"_s});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             program + u" " KORVA_VERSION "\n"_s);
}

QTEST_GUILESS_MAIN(VersionTest)
#include "tst_version.moc"
