// Readings at a steady pace through a pseudo-terminal: none may be lost or doubled. Prints the
// readings per second handled and the delay from the last byte written to the field filled, next to
// a plain thread that reads the same pace from the device.
#include "bench/common/BaselineComparison.h"
#include "bench/common/LatencySample.h"
#include "bench/common/OffscreenDisplay.h"
#include "bench/common/PacedLine.h"
#include "bench/common/PacedReadingOptions.h"
#include "platform/serial/PseudoTerminal.h"
#include "platform/serial/SerialPort.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace korva;
using Clock = std::chrono::steady_clock;

namespace {

// The writer thread and the handling side share one object without a lock, so the vectors get
// their full size here and must not be resized afterwards. Index i stands for reading i in each of
// them. The writer fills `start` and `written`; the handling side fills `handled` and
// `timesHandled`.
struct Run
{
    std::vector<Clock::time_point> written;
    std::vector<Clock::time_point> handled;
    std::vector<int> timesHandled;
    std::atomic<bool> allWritten = false;
    Clock::time_point start;
    Clock::time_point end;

    // Needs at least one reading, because runSerialPort looks at the last element of these
    // vectors.
    explicit Run(int readings)
        : written(std::size_t(readings)), handled(std::size_t(readings)),
          timesHandled(std::size_t(readings))
    {
    }

    // Turns the digits back into the index: "0000000042" marks reading 42. Text that is no number
    // or out of range is dropped, so a garbled reading ends up counted as lost. A repeated reading
    // overwrites its time and raises its count.
    void record(const QString &packet)
    {
        bool ok = false;
        const int index = packet.toInt(&ok);
        if (!ok || index < 0 || index >= int(handled.size()))
            return;
        handled[std::size_t(index)] = Clock::now();
        ++timesHandled[std::size_t(index)];
    }
};

// Reading 42 becomes "0000000042" and CR LF, 12 bytes. No non-negative 32-bit int has more than 10
// digits, so the length stays fixed.
QByteArray reading(int index)
{
    return QByteArray::number(index).rightJustified(10, '0') + "\r\n";
}

// Writes the readings at `perSecond` from a thread of its own, noting when each last byte went;
// with a line speed, at its pace.
std::thread startWriter(PseudoTerminal &terminal, Run &run, int perSecond, int baud)
{
    return std::thread([&terminal, &run, perSecond, baud] {
        // Whole nanoseconds: 300 a second gives 3,333,333. The rate must be above zero.
        const auto period = std::chrono::nanoseconds(1'000'000'000 / perSecond);
        run.start = Clock::now();
        PacedLine line(terminal, baud, run.start);
        for (std::size_t i = 0; i < run.written.size(); ++i) {
            // Each due time counts from the start, not from the previous write, so one late write
            // does not push back the schedule. At 50 a second, reading 100 is due after 2 s.
            line.write(reading(int(i)), run.start + period * qint64(i));
            run.written[i] = Clock::now();
        }
        // Set after the last time is stored, so a thread that sees true may read all of `written`.
        run.allWritten = true;
    });
}

// Delays are in milliseconds. `doubled` counts readings that came more than once, not the extra
// copies.
struct Summary
{
    int lost = 0;
    int doubled = 0;
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
};

Summary summarise(const Run &run)
{
    Summary summary;
    LatencySample delays;
    // If nothing was handled this stays at the start, the elapsed time is 0 and the rate is
    // reported as 0.
    Clock::time_point last = run.start;
    for (std::size_t i = 0; i < run.written.size(); ++i) {
        // A lost reading has no handling time, and its default value would distort the
        // percentiles.
        if (run.timesHandled[i] == 0) {
            ++summary.lost;
            continue;
        }
        summary.doubled += run.timesHandled[i] > 1;
        last = std::max(last, run.handled[i]);
        delays.add(
            std::chrono::duration<double, std::milli>(run.handled[i] - run.written[i]).count());
    }
    // Ends at the last handled reading, so the waiting at the end of a run does not lower the
    // rate.
    const double seconds = std::chrono::duration<double>(last - run.start).count();
    summary.perSecond = seconds > 0 ? double(delays.size()) / seconds : 0;
    summary.p50 = delays.median();
    summary.p99 = delays.p99();
    return summary;
}

// The baseline: a thread that polls the device and splits lines itself.
Summary runPlainReader(int readings, int perSecond, int baud)
{
    PseudoTerminal terminal;
    Run run(readings);
    // O_NOCTTY keeps the device from becoming the controlling terminal of the process.
    const int device = ::open(QFile::encodeName(terminal.devicePath()).constData(),
                              O_RDONLY | O_NOCTTY | O_NONBLOCK);
    std::atomic<bool> done = false;
    std::thread reader([&] {
        QByteArray held;
        pollfd wait{device, POLLIN, 0};
        while (!done) {
            // The 50 ms limit lets the loop notice `done` when no data comes.
            if (::poll(&wait, 1, 50) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(device, buffer, sizeof buffer);
            if (got > 0)
                held.append(buffer, got);
            qsizetype end;
            // One read may hold several lines or end inside one. From "0000000007\r\n00000" this
            // records 7 and keeps the five zeros for the next read.
            while ((end = held.indexOf("\r\n")) >= 0) {
                run.record(QString::fromLatin1(held.first(end)));
                held.remove(0, end + 2);
            }
        }
    });
    std::thread writer = startWriter(terminal, run, perSecond, baud);
    writer.join();
    // Gives the reader time to drain what is still in the device before it is told to stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    done = true;
    reader.join();
    ::close(device);
    return summarise(run);
}

Summary runSerialPort(int readings, int perSecond, int baud)
{
    PseudoTerminal terminal;
    Run run(readings);
    QLineEdit field;
    field.show();
    SerialPort port;
    PortSettings settings;
    settings.port = terminal.devicePath();
    port.setSettings(settings);
    // Both handlers are in place before open(), so the end marker is set as part of opening.
    port.setAfterOpenHandler([&port] { port.collector().setEndMarker(QStringLiteral("\r\n")); });
    port.setPacketHandler([&](const QString &packet) {
        field.setText(packet.trimmed());
        field.selectAll();
        // Paints at once instead of queueing, so the time recorded next includes the drawing.
        field.repaint();
        run.record(field.text());
    });
    port.open();
    std::thread writer = startWriter(terminal, run, perSecond, baud);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // `allWritten` is tested first: until it is true the writer may still be storing
        // `written.back()`.
        const bool waitedLongEnough =
            run.allWritten && Clock::now() > run.written.back() + std::chrono::seconds(2);
        // Ends when the last reading arrives, or 2 s after it was written if it never does. The
        // 100 ms timer affects only when the run stops, not the recorded times.
        if (run.timesHandled.back() > 0 || waitedLongEnough)
            loop.quit();
    });
    poll.start(100);
    loop.exec();
    writer.join();
    QCoreApplication::processEvents();
    return summarise(run);
}

void print(const char *name, const Summary &summary)
{
    std::printf("%-12s %8.1f readings/s  p50 %7.3f ms  p99 %7.3f ms  lost %d  doubled %d\n", name,
                summary.perSecond, summary.p50, summary.p99, summary.lost, summary.doubled);
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before QApplication, which chooses its platform plugin while being constructed.
    OffscreenDisplay::useUnlessChosen();
    QApplication app(argc, argv);
    const PacedReadingOptions pace(app, QStringLiteral("Length of each run."));
    const int perSecond = pace.perSecond();
    const int readings = pace.readings();

    std::printf("%d readings of 10 characters and CR LF at %d a second", readings, perSecond);
    if (pace.baud() > 0)
        std::printf(", bytes paced as a %d baud line", pace.baud());
    std::printf(" (no purge: none may be lost)\n");
    const Summary baseline = runPlainReader(readings, perSecond, pace.baud());
    print("plain read", baseline);
    const Summary port = runSerialPort(readings, perSecond, pace.baud());
    print("SerialPort", port);
    std::printf("ratio to plain read: p50 %.2f  p99 %.2f\n",
                BaselineComparison::ratio(port.p50, baseline.p50),
                BaselineComparison::ratio(port.p99, baseline.p99));
    // Only the SerialPort run decides the exit status; losses in the baseline are just printed.
    return port.lost == 0 && port.doubled == 0 ? 0 : 1;
}
