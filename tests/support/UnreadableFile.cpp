#include "tests/support/UnreadableFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

bool makeUnreadableFile(const QString &kind, const QString &path)
{
    if (kind == u"folder"_s)
        return QDir().mkdir(path);
    if (kind == u"fifo"_s)
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == u"zero"_s)
        return QFile::link(u"/dev/zero"_s, path);
    QFile file(path);
    const QByteArray text = "[ComPort2]\r\nPort=COM4\r\n;" + QByteArray(64 * 1024, 'x');
    return kind == u"large"_s && file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

void addUnreadableFileRows()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("folder") << u"folder"_s;
    QTest::newRow("FIFO") << u"fifo"_s;
    QTest::newRow("link to /dev/zero") << u"zero"_s;
    QTest::newRow("file over 64 KB") << u"large"_s;
}
