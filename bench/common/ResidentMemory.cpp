#include "ResidentMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

long ResidentMemory::kilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toLong() * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
}
