#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Which settings file is read: the user's, the system-wide folders in order, or $KORVA_SETTINGS.
class SettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theFirstFileThatExistsIsRead_data();
    void theFirstFileThatExistsIsRead();
    void etcIsSearchedLastAfterTheDefaultFolder();

private:
    // Writes <folder>/korva/korva.ini naming its folder as database/serverName.
    void writeSettingsIn(const QString &folder) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void SettingsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(u"home"_s).toLocal8Bit());
    qunsetenv("KORVA_SETTINGS");
    qunsetenv("KORVA_DATABASE_SERVERNAME");
}

void SettingsTest::cleanup()
{
    qunsetenv("XDG_CONFIG_DIRS");
}

void SettingsTest::writeSettingsIn(const QString &folder) const
{
    QVERIFY(QDir(m_dir->path()).mkpath(folder + u"/korva"_s));
    QFile file(m_dir->filePath(folder + u"/korva/korva.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[database]\nserverName=" + folder.toUtf8() + '\n');
}

void SettingsTest::theFirstFileThatExistsIsRead_data()
{
    QTest::addColumn<QStringList>("folders"); // those that hold a korva/korva.ini
    QTest::addColumn<QString>("configDirs");  // $XDG_CONFIG_DIRS, folders of the temporary one
    QTest::addColumn<QString>("explicitFile");
    QTest::addColumn<QString>("read"); // the folder whose file is read; empty: none is

    QTest::newRow("the user's before the system's")
        << QStringList{u"home"_s, u"a"_s, u"b"_s} << u"a:b"_s << QString() << u"home"_s;
    QTest::newRow("the first system folder that holds one")
        << QStringList{u"b"_s} << u"a:b"_s << QString() << u"b"_s;
    QTest::newRow("system folders in their order")
        << QStringList{u"a"_s, u"b"_s} << u"b:a"_s << QString() << u"b"_s;
    QTest::newRow("empty entries are skipped")
        << QStringList{u"a"_s} << u"::a:"_s << QString() << u"a"_s;
    QTest::newRow("KORVA_SETTINGS before every other")
        << QStringList{u"home"_s, u"a"_s, u"x"_s} << u"a"_s << u"x"_s << u"x"_s;
    QTest::newRow("KORVA_SETTINGS naming no file reads none")
        << QStringList{u"home"_s} << QString() << u"missing"_s << QString();
    QTest::newRow("none at all") << QStringList{} << u"a"_s << QString() << QString();
}

void SettingsTest::theFirstFileThatExistsIsRead()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, configDirs);
    QFETCH(QString, explicitFile);
    QFETCH(QString, read);
    for (const QString &folder : folders)
        writeSettingsIn(folder);
    QStringList dirs;
    for (const QString &dir : configDirs.split(u':'))
        dirs << (dir.isEmpty() ? QString() : m_dir->filePath(dir));
    qputenv("XDG_CONFIG_DIRS", dirs.join(u':').toLocal8Bit());
    if (!explicitFile.isEmpty())
        qputenv("KORVA_SETTINGS",
                m_dir->filePath(explicitFile + u"/korva/korva.ini"_s).toLocal8Bit());

    QCOMPARE(korva::Settings::text(u"database/serverName"_s), read);
    const QString expectedFile = !explicitFile.isEmpty()
                                     ? m_dir->filePath(explicitFile + u"/korva/korva.ini"_s)
                                 : read.isEmpty() ? m_dir->filePath(u"home/korva/korva.ini"_s)
                                                  : m_dir->filePath(read + u"/korva/korva.ini"_s);
    QCOMPARE(korva::Settings::filePath(), expectedFile);
    qputenv("KORVA_DATABASE_SERVERNAME", "from the environment");
    QCOMPARE(korva::Settings::text(u"database/serverName"_s), u"from the environment"_s);
}

void SettingsTest::etcIsSearchedLastAfterTheDefaultFolder()
{
    qunsetenv("XDG_CONFIG_DIRS");
    QCOMPARE(korva::Settings::searchedFiles(),
             (QStringList{m_dir->filePath(u"home/korva/korva.ini"_s), u"/etc/xdg/korva/korva.ini"_s,
                          u"/etc/korva/korva.ini"_s}));
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
