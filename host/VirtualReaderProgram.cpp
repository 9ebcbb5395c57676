// korva-virtual-reader: the virtual barcode reader as a device beside the host, a program of its
// own, so that no window of the host (a modal screen, say) keeps it from taking codes.
#include "host/ReaderCommand.h"
#include "host/TerminationSignals.h"
#include "host/VirtualReader.h"

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

// --dir DIR [--at X,Y]: where PORT.INI goes and where the window stands.
bool readArguments(const QStringList &arguments, QString &directory, QPoint &position)
{
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QStringLiteral("--dir")) {
            directory = arguments.at(i + 1);
        } else if (arguments.at(i) == QStringLiteral("--at")) {
            const QStringList xy = arguments.at(i + 1).split(QLatin1Char(','));
            position = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        } else {
            return false;
        }
    }
    return !directory.isEmpty() && arguments.size() % 2 == 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QString directory;
    QPoint position;
    if (!readArguments(application.arguments(), directory, position)) {
        std::fputs("usage: korva-virtual-reader --dir DIR [--at X,Y]\n", stderr);
        return 2;
    }
    const TerminationSignals signals;
    QString error;
    const std::unique_ptr<VirtualReader> reader = VirtualReader::startIn(directory, error);
    if (!reader) {
        std::fprintf(stderr, "korva-virtual-reader: %s\n", qPrintable(error));
        return 1;
    }
    reader->move(position);
    reader->show();
    // Commands from the host, one a line; the end of them (the host gone) ends the reader.
    QFile commands;
    if (!commands.open(stdin, QIODevice::ReadOnly))
        return 1;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &application, [&] {
        const QByteArray line = commands.readLine();
        if (line.isEmpty()) {
            QCoreApplication::exit(0);
            return;
        }
        const std::optional<ReaderStep> step = reader_command::parse(line);
        const bool done = step && reader->play(*step);
        std::fputs(done ? "done\n" : "failed\n", stdout);
        std::fflush(stdout);
    });
    std::fprintf(stdout, "ready %s\n", qPrintable(reader->devicePath()));
    std::fflush(stdout);
    return QApplication::exec();
}
