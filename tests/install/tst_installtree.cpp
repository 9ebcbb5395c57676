// What a plant and a host developer get: the tree `cmake --install` makes under DESTDIR and the
// three Debian packages unpacked into a scratch root, each checked from outside, with the
// programs, tools and linkers they would use.
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Run = korva::test::ProgramRun;
using korva::test::runProgram;

QString environmentPath(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        qFatal("%s is not set", name);
    return value;
}

QString randomPassword()
{
    QString password = u"K"_s;
    for (int i = 0; i < 20; ++i)
        password += QChar(u'A' + QRandomGenerator::global()->bounded(26));
    return password;
}

bool isElf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f"
                                                                        "ELF");
}

// Regular files under a root, links left out.
QStringList filesUnder(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!QFileInfo(path).isSymLink())
            files << path;
    }
    files.sort();
    return files;
}

// The README's example of a screen calling the search dialogs: its #include lines and its
// statements, written where the host program includes them from.
bool writeReadmeExample(const QString &folder)
{
    QFile readme(environmentPath("KORVA_SOURCE_DIR") + u"/README.md"_s);
    if (!readme.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    const qsizetype first = lines.indexOf(u"    #include \"search/C_PesquisaGlobal5.h\""_s);
    if (first < 0)
        return false;
    QString includes;
    QString statements;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (!line.isEmpty() && !line.startsWith(u"    "_s))
            break;
        (line.trimmed().startsWith(u"#include"_s) ? includes : statements) += line.mid(4) + u'\n';
    }
    QFile includesFile(folder + u"/readme_includes.h"_s);
    QFile statementsFile(folder + u"/readme_example.inc"_s);
    return includesFile.open(QIODevice::WriteOnly) && includesFile.write(includes.toUtf8()) > 0 &&
           statementsFile.open(QIODevice::WriteOnly) &&
           statementsFile.write(statements.toUtf8()) > 0;
}

} // namespace

class InstallTreeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void installedToolsRun_data();
    void installedToolsRun();
    void everyBinaryFindsItsLibrariesInTheRootOrTheSystem_data();
    void everyBinaryFindsItsLibrariesInTheRootOrTheSystem();
    void noInstalledFileHoldsABuildPath_data();
    void noInstalledFileHoldsABuildPath();
    void theModuleExportsItsThreeFunctionsAlone_data();
    void theModuleExportsItsThreeFunctionsAlone();
    void aHostProgramBuildsOnTheInstalledFiles_data();
    void aHostProgramBuildsOnTheInstalledFiles();
    void packagesOwnTheirFilesAloneAndDependOnEachOther();
    void lintianFindsNoErrorNorWarning();

private:
    void addRoots();
    QString prefixOf(const QString &root) const { return root + m_prefix; }
    QString libraryFolderOf(const QString &root) const
    {
        return prefixOf(root) + u'/' + m_libdir + u"/korva"_s;
    }
    QProcessEnvironment toolEnvironment() const;
    // A stand-in file made by the root's own korva-hostdb, and its first sample readings.
    QString createDatabase(const QString &root, QStringList &codes);

    std::unique_ptr<QTemporaryDir> m_work;
    QString m_prefix;
    QString m_libdir;
    QString m_destdir;
    QString m_packageRoot;
    QStringList m_packages;
    QString m_password = randomPassword();
    QString m_rolePassword = randomPassword();
    int m_databases = 0;
};

void InstallTreeTest::initTestCase()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    m_prefix = environmentPath("KORVA_INSTALL_PREFIX");
    m_libdir = environmentPath("KORVA_INSTALL_LIBDIR");
    const QString build = environmentPath("KORVA_BINARY_DIR");

    m_destdir = m_work->filePath(u"destdir"_s);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DESTDIR"_s, m_destdir);
    const Run installed = runProgram(environmentPath("KORVA_CMAKE"),
                                     {u"--install"_s, build, u"--strip"_s}, environment);
    QVERIFY2(installed.exitCode == 0, qPrintable(installed.failure(u"cmake --install"_s)));

    const QString debs = m_work->filePath(u"debs"_s);
    const Run packed = runProgram(environmentPath("KORVA_CPACK"),
                                  {u"--config"_s, build + u"/CPackConfig.cmake"_s, u"-B"_s, debs});
    QVERIFY2(packed.exitCode == 0, qPrintable(packed.failure(u"cpack"_s)));
    for (const QString &deb : QDir(debs).entryList({u"*.deb"_s}))
        m_packages << debs + u'/' + deb;
    QCOMPARE(m_packages.size(), 3);
    m_packageRoot = m_work->filePath(u"packages"_s);
    for (const QString &deb : std::as_const(m_packages)) {
        const Run unpacked = runProgram(u"dpkg-deb"_s, {u"-x"_s, deb, m_packageRoot});
        QVERIFY2(unpacked.exitCode == 0, qPrintable(unpacked.failure(u"dpkg-deb -x"_s)));
    }
    QVERIFY(writeReadmeExample(m_work->path()));
}

void InstallTreeTest::addRoots()
{
    QTest::addColumn<QString>("root");
    QTest::newRow("DESTDIR install") << m_destdir;
    QTest::newRow("unpacked packages") << m_packageRoot;
}

QProcessEnvironment InstallTreeTest::toolEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KORVA_SETTINGS"_s, m_work->filePath(u"no-settings.ini"_s));
    environment.insert(u"KORVA_DATABASE_PASSWORD"_s, m_password);
    environment.insert(u"KORVA_ROLE_PASSWORD"_s, m_rolePassword);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return environment;
}

QString InstallTreeTest::createDatabase(const QString &root, QStringList &codes)
{
    const QString folder = m_work->filePath(u"db%1"_s.arg(++m_databases));
    QDir().mkpath(folder);
    const QString path = folder + u"/korva.db"_s;
    const Run created =
        runProgram(prefixOf(root) + u"/bin/korva-hostdb"_s,
                   {u"create"_s, u"--size"_s, u"small"_s, u"--out"_s, path}, toolEnvironment());
    if (created.exitCode != 0)
        qWarning("%s", qPrintable(created.failure(u"korva-hostdb create"_s)));
    QFile samples(folder + u"/barcodes.txt"_s);
    if (samples.open(QIODevice::ReadOnly)) {
        for (const QString &line : QString::fromUtf8(samples.readAll()).split(u'\n')) {
            if (!line.isEmpty() && !line.startsWith(u'#') && codes.size() < 3)
                codes << line.section(u'\t', 0, 0);
        }
    }
    return path;
}

void InstallTreeTest::installedToolsRun_data()
{
    addRoots();
}

void InstallTreeTest::installedToolsRun()
{
    QFETCH(QString, root);
    const QString bin = prefixOf(root) + u"/bin/"_s;
    for (const QString &program : {u"korva-host"_s, u"korva-hostdb"_s}) {
        const Run version = runProgram(bin + program, {u"--version"_s}, toolEnvironment());
        QCOMPARE(version.out, program + u" " KORVA_VERSION "\n"_s);
    }
    QStringList codes;
    const QString database = createDatabase(root, codes);
    QCOMPARE(codes.size(), 3);

    QStringList scan{u"--headless"_s, u"--db"_s, database};
    for (const QString &code : std::as_const(codes))
        scan << u"--scan"_s << code;
    const Run scanned = runProgram(bin + u"korva-host"_s, scan, toolEnvironment());
    QVERIFY2(scanned.exitCode == 0, qPrintable(scanned.failure(u"korva-host --scan"_s)));
    QVERIFY2(scanned.out.startsWith(u"DBSync ok language=1 company=1\n"_s),
             qPrintable(scanned.out));
    for (qsizetype i = 0; i < codes.size(); ++i)
        QVERIFY2(scanned.out.contains(u"reading %1: %2\n"_s.arg(i + 1).arg(codes.at(i))),
                 qPrintable(scanned.out));
    QCOMPARE(scanned.out.count(u"\n  Produto: "_s), 3);

    const Run checked =
        runProgram(bin + u"korva-host"_s, {u"--check"_s, u"--db"_s, database}, toolEnvironment());
    QVERIFY2(checked.exitCode == 0, qPrintable(checked.failure(u"korva-host --check"_s)));
    QVERIFY2(checked.out.endsWith(u" ok, 0 failed\n"_s), qPrintable(checked.out));

    const Run missing =
        runProgram(bin + u"korva-host"_s,
                   {u"--check"_s, u"--db"_s, m_work->filePath(u"missing.db"_s)}, toolEnvironment());
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.trimmed().endsWith(u"missing.db does not exist"_s),
             qPrintable(missing.err));
}

void InstallTreeTest::everyBinaryFindsItsLibrariesInTheRootOrTheSystem_data()
{
    addRoots();
}

void InstallTreeTest::everyBinaryFindsItsLibrariesInTheRootOrTheSystem()
{
    QFETCH(QString, root);
    const QString libraries = libraryFolderOf(root);
    int binaries = 0;
    for (const QString &file : filesUnder(root)) {
        if (!isElf(file))
            continue;
        ++binaries;
        const Run dynamic = runProgram(u"readelf"_s, {u"-d"_s, file});
        const QRegularExpression runpath(uR"(\(RUNPATH\)\s+Library runpath: \[([^\]]*)\])"_s);
        const QRegularExpressionMatch match = runpath.match(dynamic.out);
        QVERIFY2(match.hasMatch(), qPrintable(file + u" has no RUNPATH"_s));
        for (const QString &entry : match.captured(1).split(u':'))
            QVERIFY2(entry.startsWith(u"$ORIGIN"_s), qPrintable(file + u": "_s + entry));

        const Run linked = runProgram(u"ldd"_s, {file});
        QVERIFY2(linked.exitCode == 0, qPrintable(linked.failure(u"ldd "_s + file)));
        for (const QString &line : linked.out.split(u'\n', Qt::SkipEmptyParts)) {
            QVERIFY2(!line.contains(u"not found"_s), qPrintable(file + u": "_s + line));
            const QString target = line.section(u" => "_s, 1).section(u" ("_s, 0, 0);
            if (!target.contains(u"korva"_s))
                continue;
            QVERIFY2(QDir::cleanPath(target).startsWith(libraries + u'/'),
                     qPrintable(file + u": "_s + line));
        }
    }
    QVERIFY(binaries >= 15);
}

void InstallTreeTest::noInstalledFileHoldsABuildPath_data()
{
    addRoots();
}

void InstallTreeTest::noInstalledFileHoldsABuildPath()
{
    QFETCH(QString, root);
    const QByteArray source = environmentPath("KORVA_SOURCE_DIR").toUtf8();
    const QByteArray build = environmentPath("KORVA_BINARY_DIR").toUtf8();
    const QStringList files = filesUnder(root);
    QVERIFY(!files.isEmpty());
    for (const QString &path : files) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY2(!content.contains(source) && !content.contains(build), qPrintable(path));
    }
}

void InstallTreeTest::theModuleExportsItsThreeFunctionsAlone_data()
{
    addRoots();
}

void InstallTreeTest::theModuleExportsItsThreeFunctionsAlone()
{
    QFETCH(QString, root);
    const Run symbols = runProgram(u"nm"_s, {u"-D"_s, u"--defined-only"_s,
                                             libraryFolderOf(root) + u"/libkorva_etiqueta.so"_s});
    QCOMPARE(symbols.exitCode, 0);
    QStringList functions;
    for (const QString &line : symbols.out.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.section(u' ', 1, 1) != u"A"_s) // version nodes are absolute symbols
            functions << line.section(u' ', 2);
    }
    functions.sort();
    QCOMPARE(functions, (QStringList{u"DBSync"_s, u"Ex_F_ConsultaEtiqueta"_s, u"LibExit"_s}));
}

void InstallTreeTest::aHostProgramBuildsOnTheInstalledFiles_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("withCMake"); // else with pkg-config
    QTest::newRow("DESTDIR install, CMake package") << m_destdir << true;
    QTest::newRow("DESTDIR install, pkg-config") << m_destdir << false;
    QTest::newRow("unpacked packages, CMake package") << m_packageRoot << true;
    QTest::newRow("unpacked packages, pkg-config") << m_packageRoot << false;
}

void InstallTreeTest::aHostProgramBuildsOnTheInstalledFiles()
{
    QFETCH(QString, root);
    QFETCH(bool, withCMake);
    const QString sources = environmentPath("KORVA_SOURCE_DIR") + u"/tests/install/host"_s;
    const QString build = m_work->filePath(
        QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression(u"\\W+"_s), u"-"_s));
    QString program = build + u"/install-host"_s;
    if (withCMake) {
        const Run configured =
            runProgram(environmentPath("KORVA_CMAKE"),
                       {u"-S"_s, sources, u"-B"_s, build, u"-DCMAKE_BUILD_TYPE=Release"_s,
                        u"-DCMAKE_PREFIX_PATH="_s + prefixOf(root),
                        u"-DKORVA_EXAMPLE_DIR="_s + m_work->path()});
        QVERIFY2(configured.exitCode == 0, qPrintable(configured.failure(u"cmake"_s)));
        const Run built = runProgram(environmentPath("KORVA_CMAKE"), {u"--build"_s, build});
        QVERIFY2(built.exitCode == 0, qPrintable(built.failure(u"cmake --build"_s)));
    } else {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"PKG_CONFIG_PATH"_s,
                           prefixOf(root) + u'/' + m_libdir + u"/pkgconfig"_s);
        const Run flags = runProgram(
            u"pkg-config"_s, {u"--cflags"_s, u"--libs"_s, u"korva-pesquisa"_s, u"korva-standin"_s},
            environment);
        QVERIFY2(flags.exitCode == 0, qPrintable(flags.failure(u"pkg-config"_s)));
        const Run module =
            runProgram(u"pkg-config"_s, {u"--variable=module"_s, u"korva-pesquisa"_s}, environment);
        QCOMPARE(QDir::cleanPath(module.out.trimmed()),
                 libraryFolderOf(root) + u"/libkorva_etiqueta.so"_s);
        QVERIFY(QDir().mkpath(build));
        const Run built = runProgram(
            u"c++"_s, QStringList{u"-std=c++20"_s, u"-fPIC"_s, u"-I"_s, m_work->path(),
                                  sources + u"/main.cpp"_s, u"-o"_s, program} +
                          QProcess::splitCommand(flags.out.trimmed()) + QStringList{u"-ldl"_s});
        QVERIFY2(built.exitCode == 0, qPrintable(built.failure(u"c++"_s)));
    }

    QStringList codes;
    const QString database = createDatabase(root, codes);
    QProcessEnvironment environment = toolEnvironment();
    environment.insert(u"KORVA_DATABASE_USERNAME"_s, u"korva$admin"_s);
    const Run hosted = runProgram(
        program, {libraryFolderOf(root) + u"/libkorva_etiqueta.so"_s, database}, environment);
    QVERIFY2(hosted.exitCode == 0, qPrintable(hosted.failure(u"install-host"_s)));
    QCOMPARE(hosted.out, u"DBSync ok\nEx_F_ConsultaEtiqueta ok\n"
                         u"search: 001000000 and 0 warehouses\nLibExit ok\n"_s);
}

void InstallTreeTest::packagesOwnTheirFilesAloneAndDependOnEachOther()
{
    QHash<QString, QString> owner;
    for (const QString &deb : std::as_const(m_packages)) {
        const QString package =
            runProgram(u"dpkg-deb"_s, {u"-f"_s, deb, u"Package"_s}).out.trimmed();
        const Run contents = runProgram(u"dpkg-deb"_s, {u"-c"_s, deb});
        for (const QString &line : contents.out.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'd'))
                continue;
            const QString path = line.section(u" ./"_s, 1).section(u" -> "_s, 0, 0);
            QVERIFY2(!owner.contains(path),
                     qPrintable(path + u" is in "_s + owner.value(path) + u" and "_s + package));
            owner.insert(path, package);
        }
        QCOMPARE(runProgram(u"dpkg-deb"_s, {u"-f"_s, deb, u"Version"_s}).out.trimmed(),
                 u"" KORVA_VERSION "-1"_s);
        const QString depends = runProgram(u"dpkg-deb"_s, {u"-f"_s, deb, u"Depends"_s}).out;
        if (package == u"korva-etiqueta"_s)
            QVERIFY2(depends.contains(u"libqt6widgets6"_s), qPrintable(depends));
        else
            QVERIFY2(depends.contains(u"korva-etiqueta (= " KORVA_VERSION "-1)"_s),
                     qPrintable(package + u": "_s + depends));
    }
    const QSet<QString> packages(owner.cbegin(), owner.cend());
    QCOMPARE(packages, (QSet<QString>{u"korva-etiqueta"_s, u"korva-etiqueta-dev"_s,
                                      u"korva-etiqueta-demo"_s}));
    QCOMPARE(owner.value(u"usr/"_s + m_libdir + u"/korva/libkorva_etiqueta.so"_s),
             u"korva-etiqueta"_s);
    QCOMPARE(owner.value(u"usr/bin/korva-host"_s), u"korva-etiqueta-demo"_s);
    QCOMPARE(owner.value(u"usr/include/korva/search/C_PesquisaGlobal5.h"_s),
             u"korva-etiqueta-dev"_s);
}

void InstallTreeTest::lintianFindsNoErrorNorWarning()
{
    const Run lintian =
        runProgram(u"lintian"_s, QStringList{u"--fail-on"_s, u"error,warning"_s} + m_packages);
    qInfo("lintian:\n%s%s", qPrintable(lintian.out), qPrintable(lintian.err));
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.failure(u"lintian"_s)));
    QVERIFY2(!lintian.out.contains(u"E: "_s) && !lintian.out.contains(u"W: "_s),
             qPrintable(lintian.out));
}

QTEST_GUILESS_MAIN(InstallTreeTest)
#include "tst_installtree.moc"
