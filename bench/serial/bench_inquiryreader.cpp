// Readings through a pseudo-terminal paced like a serial line into the label inquiry screen on the
// stand-in. The screen purges the port after each reading, so a reading is lost when a character
// of its code is on the line before the previous reading's purge: the benchmark sweeps the readings
// per second at each line speed and prints, per rate, the handling time of a reading, the delay
// from its last byte to its purge, the readings lost next to those the purge model predicts, and
// anything shown that was not scanned. The baseline is the same reading typed into the screen.
#include "bench/common/BaselineComparison.h"
#include "bench/common/LatencySample.h"
#include "bench/common/OffscreenDisplay.h"
#include "bench/common/PacedLine.h"
#include "bench/common/ResidentMemory.h"
#include "bench/common/StandInDatabase.h"
#include "hostdb/generator/LabelLayout.h"
#include "labels/CorteCodigoBarras.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/serial/PseudoTerminal.h"
#include "platform/serial/SerialPort.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace Qt::StringLiterals;

namespace {

constexpr int labelLength = 20;
constexpr std::size_t typedReadings = 2000;

double milliseconds(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

double threadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double loadAverage()
{
    QFile loadavg(u"/proc/loadavg"_s);
    if (!loadavg.open(QIODevice::ReadOnly))
        return -1;
    return loadavg.readAll().split(' ').value(0).toDouble();
}

// The share of the processors' time the machine's host took from it between two looks.
class StealShare
{
public:
    StealShare() : m_start(read()) {}
    double share() const
    {
        const auto [steal, total] = read();
        const double spent = double(total - m_start.second);
        return spent > 0 ? 100.0 * double(steal - m_start.first) / spent : 0;
    }

private:
    // Steal and all ticks of the first line of /proc/stat.
    static std::pair<qint64, qint64> read()
    {
        QFile stat(u"/proc/stat"_s);
        if (!stat.open(QIODevice::ReadOnly))
            return {0, 0};
        const QList<QByteArray> ticks = stat.readLine().simplified().split(' ');
        qint64 total = 0;
        for (qsizetype i = 1; i < ticks.size() && i <= 8; ++i)
            total += ticks.at(i).toLongLong();
        return {ticks.value(8).toLongLong(), total};
    }

    std::pair<qint64, qint64> m_start;
};

// The text of the platform's dialog or of the screen's reading message box.
QString messageOf(const QWidget *window)
{
    if (const auto *box = qobject_cast<const QMessageBox *>(window))
        return box->text();
    const QWidget *panel = window->findChild<QWidget *>(u"Panel1"_s);
    return panel ? panel->property("caption").toString() : window->objectName();
}

// A serial line of `baud` carrying readings of `characters` (end marker included).
struct Line
{
    int baud = 0;
    int characters = 0;

    double characterMs() const
    {
        return baud > 0 ? 1000.0 * PacedLine::bitsPerCharacter / baud : 0;
    }
    double readingMs() const { return characterMs() * characters; }
    // Back to back, readings a second.
    double fullRate() const { return baud > 0 ? 1000.0 / readingMs() : 0; }
};

struct Reading
{
    QByteArray wire;
    QString boxNumber;
};

// What the port delivered: the packet, when its handling began and ended, the box it showed.
struct Packet
{
    QString text;
    Clock::time_point began;
    Clock::time_point purged;
    // Of the handling, what the screen's thread spent on the processor: the rest is waiting.
    double cpuMs = 0;
    QString shown;
};

// One run: what went on the line and what the screen made of it.
struct Trace
{
    // When the first character of the code itself went, after the blanks before it.
    std::vector<Clock::time_point> firstOfCode;
    std::vector<Clock::time_point> lastByte;
    std::vector<Packet> packets;
    QMap<QString, int> windows;
};

// Notes each packet the screen's port hands to the screen, with its handling time: from the
// batch reaching the user-interface thread (or the previous packet of the batch ending) to the
// handler's return, purge included.
class PortWatch final : public QObject
{
public:
    PortWatch(korva::SerialPort *port, QLineEdit *field, Trace &trace)
        : m_field(field), m_trace(trace)
    {
        port->installEventFilter(this);
        port->setPacketHandler(wrap(port->packetHandler()));
        QObject::connect(field, &QLineEdit::selectionChanged, this, [this] {
            if (!m_field->text().isEmpty() && m_field->selectedText() == m_field->text())
                m_shown = m_field->text();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            m_batchArrived = Clock::now();
        return QObject::eventFilter(watched, event);
    }

private:
    korva::SerialPort::PacketHandler wrap(const korva::SerialPort::PacketHandler &screen)
    {
        return [this, screen](const QString &packet) {
            const Clock::time_point began = m_batchArrived;
            const double cpuBefore = threadCpuMs();
            m_shown.clear();
            screen(packet);
            m_batchArrived = Clock::now();
            m_trace.packets.push_back(
                {packet, began, m_batchArrived, threadCpuMs() - cpuBefore, m_shown});
        };
    }

    QLineEdit *m_field;
    Trace &m_trace;
    Clock::time_point m_batchArrived;
    QString m_shown;
};

// What one rate made of the readings sent.
struct Outcome
{
    double rate = 0;
    double gapMs = 0;
    LatencySample handling;
    LatencySample handlingCpu;
    LatencySample delay;
    int sent = 0;
    int whole = 0;
    // Readings with a character of their code on the line before the previous reading's purge.
    int predictedLost = 0;
    // Packets that were no reading sent: the rest of a cut reading, or readings glued together.
    int notSent = 0;
    // Boxes on screen that were not the box of the reading handled.
    int wrongBoxes = 0;
    QMap<QString, int> windows;
};

// Matches the packets, in order, against the readings sent, in order: a packet is a reading when
// the screen reads the same code from both.
Outcome summarise(const std::vector<Reading> &sent, const Trace &trace)
{
    Outcome outcome;
    outcome.sent = int(sent.size());
    outcome.windows = trace.windows;
    std::size_t next = 0;
    std::vector<Clock::time_point> purgeBefore(sent.size(), Clock::time_point::min());
    for (const Packet &packet : trace.packets) {
        std::size_t match = next;
        const QString read = AparaLeitura(packet.text);
        while (match < sent.size() && AparaLeitura(QString::fromLatin1(sent[match].wire)) != read)
            ++match;
        if (match == sent.size()) {
            ++outcome.notSent;
            outcome.wrongBoxes += !packet.shown.isEmpty();
            continue;
        }
        ++outcome.whole;
        outcome.wrongBoxes += packet.shown != sent[match].boxNumber;
        outcome.handling.add(milliseconds(packet.purged - packet.began));
        outcome.handlingCpu.add(packet.cpuMs);
        outcome.delay.add(milliseconds(packet.purged - trace.lastByte[match]));
        for (std::size_t later = match + 1; later < sent.size(); ++later)
            purgeBefore[later] = std::max(purgeBefore[later], packet.purged);
        next = match + 1;
    }
    for (std::size_t i = 0; i < sent.size(); ++i)
        outcome.predictedLost += purgeBefore[i] > trace.firstOfCode[i];
    return outcome;
}

// Writes the readings from a thread of its own, a reading every `period` (none sooner than the
// line is free), at the line's pace.
void writeReadings(korva::PseudoTerminal &terminal, const std::vector<Reading> &readings,
                   Clock::duration period, const Line &line, Trace &trace)
{
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(20);
    PacedLine paced(terminal, line.baud, start);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        Clock::time_point &firstOfCode = trace.firstOfCode[i];
        paced.write(readings[i].wire, start + period * qint64(i), [&firstOfCode](char byte) {
            if (byte > ' ' && firstOfCode == Clock::time_point())
                firstOfCode = Clock::now();
        });
        trace.lastByte[i] = Clock::now();
    }
}

class Bench
{
public:
    Bench(int count, int wireLength);
    int wireLength() const { return int(m_readings.front().wire.size()); }
    LatencySample typed();
    Outcome throughReader(double rate, const Line &line, int count);

private:
    void prepareDatabase();
    std::vector<Reading> readings(int count, int wireLength) const;
    void openScreen();
    void closeScreen();
    static void waitUntil(const std::function<bool()> &done, Clock::time_point deadline);
    void warmUp(Trace &trace);

    QTemporaryDir m_dir;
    std::unique_ptr<StandInDatabase> m_database;
    korva::PseudoTerminal m_terminal;
    std::vector<Reading> m_readings;
    TF_ConsultaEtiqueta *m_screen = nullptr;
};

Bench::Bench(int count, int wireLength)
{
    QDir::setCurrent(m_dir.path());
    prepareDatabase();
    m_readings = readings(count, wireLength);
    QFile ini(u"PORT.INI"_s);
    ini.open(QIODevice::WriteOnly);
    ini.write("[ComPort2]\r\nPort=" + QFile::encodeName(m_terminal.devicePath()) + "\r\n");
}

void Bench::prepareDatabase()
{
    const QString file = m_dir.filePath(u"host.db"_s);
    m_database = std::make_unique<StandInDatabase>(file, StandInDatabase::generate(file, {}));
    m_database->selectCompany(1);
}

// Boxes of the data set printed with the 20-character layout, one after another and repeating,
// followed by blanks up to `wireLength` characters, as a reader with a suffix sends them; the
// screen trims them. After the code, so that a purge that comes late always cuts the code.
std::vector<Reading> Bench::readings(int count, int wireLength) const
{
    korva::db::Query boxes;
    boxes.setDatabaseName(StandInDatabase::alias());
    boxes.setSql(u"select numero_caixa from korva_pcp.lote_entrada order by numero_caixa"_s);
    boxes.open();
    QStringList numbers;
    for (; !boxes.eof(); boxes.next()) {
        const QString number = boxes.field(0).asString();
        if (number.size() == 9 && !numbers.contains(number))
            numbers.append(number);
    }
    hostdb::LabelLayout layout;
    for (const hostdb::LabelLayout &candidate : hostdb::LabelLayout::plantLayouts()) {
        if (candidate.length == labelLength)
            layout = candidate;
    }
    const QByteArray suffix(std::max(0, wireLength - labelLength), ' ');
    std::vector<Reading> result;
    for (int i = 0; i < count && !numbers.isEmpty(); ++i) {
        const QString &number = numbers.at(i % numbers.size());
        const QString label = layout.print({number, u"001"_s, 10101, 12.5, u"2026-01-05"_s});
        result.push_back({label.toLatin1() + suffix + "\r\n", number});
    }
    return result;
}

void Bench::openScreen()
{
    m_screen = korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr);
    m_screen->showNonModal();
}

void Bench::closeScreen()
{
    m_screen->dispose();
    m_screen = nullptr;
}

// An idle event loop, as the host's: the screen's thread sleeps until the port or a timer wakes it.
void Bench::waitUntil(const std::function<bool()> &done, Clock::time_point deadline)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || Clock::now() >= deadline)
            loop.quit();
    });
    check.start(10);
    loop.exec();
}

// The handling of a typed reading: the screen's work without the port, from Enter to the box
// number selected.
LatencySample Bench::typed()
{
    qputenv("ClientName", "SEM-LEITOR-01");
    openScreen();
    LatencySample handling;
    QLineEdit *field = m_screen->edtCodBar;
    const std::size_t count = std::min<std::size_t>(m_readings.size(), typedReadings);
    for (std::size_t i = 0; i < count; ++i) {
        const Reading &reading = m_readings[i];
        field->setText(QString::fromLatin1(reading.wire.chopped(2)));
        field->setFocus();
        const Clock::time_point began = Clock::now();
        QTest::keyClick(field, Qt::Key_Return);
        if (field->selectedText() == reading.boxNumber)
            handling.add(milliseconds(Clock::now() - began));
    }
    closeScreen();
    if (handling.size() < count)
        std::printf("typed: %zu of %zu readings did not show their box and are left out\n",
                    count - handling.size(), count);
    return handling;
}

// The first reading of a screen prepares its statements and takes longer than any pace allows:
// it is read and left out.
void Bench::warmUp(Trace &trace)
{
    m_terminal.write(m_readings.back().wire);
    waitUntil([&trace] { return !trace.packets.empty(); }, Clock::now() + std::chrono::seconds(5));
    QCoreApplication::processEvents();
    trace.packets.clear();
}

Outcome Bench::throughReader(double rate, const Line &line, int count)
{
    qputenv("ClientName", "EXPEDICAO01");
    openScreen();
    Trace trace;
    const std::vector<Reading> sent(
        m_readings.begin(), m_readings.begin() + std::min<std::size_t>(count, m_readings.size()));
    trace.firstOfCode.resize(sent.size());
    trace.lastByte.resize(sent.size());
    trace.packets.reserve(sent.size() + 1);
    PortWatch watch(m_screen->findChild<korva::SerialPort *>(u"ComPort2"_s), m_screen->edtCodBar,
                    trace);
    warmUp(trace);
    // A window the screen opens for a reading is answered as an operator would, and noted.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&trace] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ++trace.windows[messageOf(modal)];
            modal->close();
        }
    });
    answer.start(5);
    const auto period = std::chrono::nanoseconds(rate > 0 ? qint64(1e9 / rate) : 0);
    std::atomic<bool> allWritten = false;
    std::thread writer([&] {
        writeReadings(m_terminal, sent, period, line, trace);
        allWritten = true;
    });
    waitUntil([&] { return allWritten.load(); }, Clock::time_point::max());
    writer.join();
    waitUntil([] { return false; }, Clock::now() + std::chrono::milliseconds(500));
    answer.stop();
    Outcome outcome = summarise(sent, trace);
    outcome.rate = rate > 0 ? rate : line.fullRate();
    outcome.gapMs = 1000.0 / outcome.rate - line.readingMs();
    closeScreen();
    return outcome;
}

// The command line: line speeds, the rates of each, how many seconds a rate is sent for.
struct Options
{
    QList<int> bauds;
    // Per line speed; 0 is a line carrying readings back to back.
    QList<double> rates;
    bool ratesGiven = false;
    int seconds = 15;
    int wireLength = 24;
    int memoryReadings = 10000;

    static Options parse(const QCoreApplication &application);
    QList<double> ratesFor(int baud) const;
};

Options Options::parse(const QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Readings through a paced pseudo-terminal into the label inquiry screen."_s);
    parser.addHelpOption();
    parser.addOption(
        {u"bauds"_s, u"Line speeds, 0 for readings written whole."_s, u"list"_s, u"9600,115200"_s});
    parser.addOption({u"rates"_s,
                      u"Readings a second at every speed; \"full\" is back to back (default: "
                      "10,20,25,30,35,full at 9600 baud, 40,100,200,300,full above)."_s,
                      u"list"_s});
    parser.addOption({u"seconds"_s, u"Seconds each rate is sent for."_s, u"seconds"_s, u"15"_s});
    parser.addOption({u"length"_s, u"Characters of a reading on the line before CR LF."_s,
                      u"characters"_s, u"24"_s});
    parser.addOption(
        {u"memory-readings"_s, u"Readings of the memory run (0: none)."_s, u"count"_s, u"10000"_s});
    parser.process(application);
    Options options;
    for (const QString &baud : parser.value(u"bauds"_s).split(u',', Qt::SkipEmptyParts))
        options.bauds.append(std::max(0, baud.toInt()));
    options.ratesGiven = parser.isSet(u"rates"_s);
    for (const QString &rate : parser.value(u"rates"_s).split(u',', Qt::SkipEmptyParts))
        options.rates.append(rate == u"full"_s ? 0 : std::max(0.1, rate.toDouble()));
    options.seconds = std::max(1, parser.value(u"seconds"_s).toInt());
    options.wireLength = std::max(labelLength, parser.value(u"length"_s).toInt());
    options.memoryReadings = std::max(0, parser.value(u"memory-readings"_s).toInt());
    return options;
}

QList<double> Options::ratesFor(int baud) const
{
    QList<double> chosen = ratesGiven                 ? rates
                           : baud > 0 && baud <= 9600 ? QList<double>{10, 20, 25, 30, 35, 0}
                                                      : QList<double>{40, 100, 200, 300, 0};
    if (baud == 0)
        chosen.removeAll(0.0);
    return chosen;
}

void printHeader(const Options &options, int wireLength)
{
    std::printf("Label inquiry fed through a pseudo-terminal paced like a serial line (8N1, %d "
                "bits a character).\n",
                PacedLine::bitsPerCharacter);
    std::printf("A reading is %d characters on the line: the %d-character label, blanks the "
                "screen trims, then CR LF.\n",
                wireLength, labelLength);
    std::printf("The screen purges the port after each reading, so a reading is lost when a "
                "character of its code is on the\nline before the previous reading's purge (the "
                "blanks before it may go): lost when the previous one's delay\nis longer than the "
                "gap. Where the writer falls behind (load, or a character time shorter than the "
                "system's\nsleeps) bytes go in bursts and the reader may take a reading's start "
                "with the one before it: fewer are lost\nthan the model says.\n");
    std::printf("gap: ms between one reading's last byte and the next one's first; handling: from "
                "the batch reaching the\nscreen's thread to the handler done, purge included "
                "(cpu: p99 of the part spent on the processor); delay: from\nthe last byte on "
                "the line to the purge done; model: readings with a character of their code on "
                "the line before\nthe previous reading's purge; cut: packets that read as no "
                "reading sent (a cut reading's rest); wrong: boxes\nshown that were not scanned. "
                "%d s a rate.\n",
                options.seconds);
    std::printf("load average at the start: %.1f on %d processors\n\n", loadAverage(),
                std::max(1, int(std::thread::hardware_concurrency())));
}

void printLine(const Line &line)
{
    if (line.baud == 0) {
        std::printf("readings written whole, no line speed\n");
    } else {
        std::printf("%d baud: a reading is %.2f ms on the line; back to back the line carries "
                    "%.1f a second\n",
                    line.baud, line.readingMs(), line.fullRate());
    }
    std::printf("  %-10s %6s | %-24s | %-15s | %5s %5s %5s %5s %5s %5s | %s\n", "rate/s", "gap",
                "handling p50 p99 (cpu)", "delay p50 p99", "sent", "whole", "lost", "model", "cut",
                "wrong", "windows");
}

void printOutcome(const Outcome &outcome, bool full)
{
    QStringList windows;
    for (auto it = outcome.windows.cbegin(); it != outcome.windows.cend(); ++it)
        windows.append(u"%1 \"%2\""_s.arg(it.value()).arg(it.key()));
    const QByteArray rate = full ? QByteArray::number(outcome.rate, 'f', 1) + " full"
                                 : QByteArray::number(outcome.rate);
    std::printf("  %-10s %6.1f | %6.2f %6.2f (%6.2f) ms | %6.2f %6.2f ms | %5d %5d %5d %5d %5d %5d "
                "| %s\n",
                rate.constData(), outcome.gapMs, outcome.handling.median(), outcome.handling.p99(),
                outcome.handlingCpu.p99(), outcome.delay.median(), outcome.delay.p99(),
                outcome.sent, outcome.whole, outcome.sent - outcome.whole, outcome.predictedLost,
                outcome.notSent, outcome.wrongBoxes,
                windows.isEmpty() ? "none" : qPrintable(windows.join(u", "_s)));
}

// The slowest rate of the sweep that lost a reading, and what the delays say the line allows.
void printOnset(const Line &line, const std::vector<Outcome> &outcomes)
{
    LatencySample delays;
    const Outcome *firstLoss = nullptr;
    const Outcome *lastWhole = nullptr;
    for (const Outcome &outcome : outcomes) {
        delays.append(outcome.delay);
        if (outcome.sent == outcome.whole && !firstLoss)
            lastWhole = &outcome;
        else if (!firstLoss)
            firstLoss = &outcome;
    }
    std::printf("  loss starts: %s", firstLoss ? "" : "at no rate of the sweep");
    if (firstLoss && lastWhole)
        std::printf("above %.1f, at %.1f a second", lastWhole->rate, firstLoss->rate);
    else if (firstLoss)
        std::printf("at %.1f a second or below", firstLoss->rate);
    const double slowest = line.readingMs() + delays.p99();
    std::printf("; with the sweep's delay p99 of %.2f ms a reading needs %.2f ms: no loss up to "
                "%.1f a second\n\n",
                delays.p99(), slowest, 1000.0 / slowest);
}

// Two runs of `readings` written whole at a pace the screen keeps up with: the first fills what
// the screen and the benchmark's own record of a run keep, the second must not add to it.
void printMemory(Bench &bench, int readings)
{
    const Line whole{0, bench.wireLength()};
    bench.throughReader(200, whole, readings);
    const long before = ResidentMemory::kilobytes();
    const int handled = bench.throughReader(200, whole, readings).whole;
    const long after = ResidentMemory::kilobytes();
    std::printf("resident memory over %d more readings through the reader (%d handled): %ld KB "
                "before, %ld KB after (%+ld KB)\n",
                readings, handled, before, after, after - before);
}

} // namespace

int main(int argc, char **argv)
{
    OffscreenDisplay::useUnlessChosen();
    QApplication app(argc, argv);
    const Options options = Options::parse(app);
    const StealShare steal;
    double fastest = 1;
    for (const int baud : options.bauds) {
        for (const double rate : options.ratesFor(baud))
            fastest =
                std::max(fastest, rate > 0 ? rate : Line{baud, options.wireLength + 2}.fullRate());
    }
    const int perRun = int(fastest * options.seconds) + 1;
    Bench bench(std::max(perRun, options.memoryReadings), options.wireLength);
    printHeader(options, options.wireLength);

    const LatencySample typed = bench.typed();
    std::printf("baseline, the reading typed into the screen (no port): handling p50 %.2f ms  p99 "
                "%.2f ms\n\n",
                typed.median(), typed.p99());
    bool soundEverywhere = true;
    for (const int baud : options.bauds) {
        const Line line{baud, bench.wireLength()};
        printLine(line);
        std::vector<Outcome> outcomes;
        for (const double rate : options.ratesFor(baud)) {
            const double pace = rate > 0 ? rate : line.fullRate();
            outcomes.push_back(bench.throughReader(rate, line, int(pace * options.seconds)));
            printOutcome(outcomes.back(), rate == 0);
            std::fflush(stdout);
            soundEverywhere = soundEverywhere && outcomes.back().notSent == 0 &&
                              outcomes.back().wrongBoxes == 0 && outcomes.back().windows.isEmpty();
        }
        LatencySample handling;
        LatencySample handlingCpu;
        for (const Outcome &outcome : outcomes) {
            handling.append(outcome.handling);
            handlingCpu.append(outcome.handlingCpu);
        }
        std::printf("  handling over the sweep: p50 %.2f ms  p99 %.2f ms (on the processor p50 "
                    "%.2f  p99 %.2f ms); against typed: p50 %.2f  p99 %.2f\n",
                    handling.median(), handling.p99(), handlingCpu.median(), handlingCpu.p99(),
                    BaselineComparison::ratio(handling.median(), typed.median()),
                    BaselineComparison::ratio(handling.p99(), typed.p99()));
        printOnset(line, outcomes);
    }
    if (options.memoryReadings > 0)
        printMemory(bench, options.memoryReadings);
    std::printf("load average at the end: %.1f; of the processors' time during the run %.1f %% "
                "was taken by the host of this machine (steal)\n",
                loadAverage(), steal.share());
    return soundEverywhere ? 0 : 1;
}
