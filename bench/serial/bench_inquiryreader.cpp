// Readings at a steady pace through a pseudo-terminal into the label inquiry screen on the
// stand-in: counts readings lost or doubled and the delay from the last byte written to the screen
// filled, next to the same readings typed into the screen.
#include "bench/common/BaselineComparison.h"
#include "bench/common/LatencySample.h"
#include "bench/common/OffscreenDisplay.h"
#include "bench/common/PacedReadingOptions.h"
#include "bench/common/StandInDatabase.h"
#include "hostdb/generator/LabelLayout.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/serial/PseudoTerminal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace Qt::StringLiterals;

namespace {

struct Reading
{
    QString code;
    QString boxNumber;
};

// What the screen finished, in order: the box number in the code field once it is selected.
struct Filled
{
    QString boxNumber;
    Clock::time_point at;
};

struct Summary
{
    int lost = 0;
    std::vector<std::size_t> lostIndexes;
    int doubled = 0;
    int windowsAnswered = 0;
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
};

// Matches what the screen filled against what was sent, both in order.
Summary summarise(const std::vector<Reading> &sent, const std::vector<Clock::time_point> &written,
                  const std::vector<Filled> &filled)
{
    Summary summary;
    LatencySample delays;
    std::size_t next = 0;
    for (const Filled &event : filled) {
        if (next > 0 && event.boxNumber == sent[next - 1].boxNumber) {
            ++summary.doubled;
            continue;
        }
        while (next < sent.size() && sent[next].boxNumber != event.boxNumber) {
            summary.lostIndexes.push_back(next);
            ++summary.lost;
            ++next;
        }
        if (next == sent.size())
            break;
        delays.add(std::chrono::duration<double, std::milli>(event.at - written[next]).count());
        ++next;
    }
    for (; next < sent.size(); ++next) {
        summary.lostIndexes.push_back(next);
        ++summary.lost;
    }
    const double seconds =
        filled.empty() ? 0
                       : std::chrono::duration<double>(filled.back().at - written.front()).count();
    summary.perSecond = seconds > 0 ? double(delays.size()) / seconds : 0;
    summary.p50 = delays.median();
    summary.p99 = delays.p99();
    return summary;
}

void print(const char *name, const Summary &summary)
{
    std::printf("%-8s %8.1f readings/s  p50 %7.3f ms  p99 %7.3f ms  lost %d  doubled %d  "
                "windows answered %d\n",
                name, summary.perSecond, summary.p50, summary.p99, summary.lost, summary.doubled,
                summary.windowsAnswered);
    // A reading is lost when it reached the driver before the previous one was handled: the
    // screen purges the port after every reading.
    for (std::size_t i = 0; i < summary.lostIndexes.size() && i < 10; ++i)
        std::printf("  lost reading #%zu\n", summary.lostIndexes[i]);
}

class Bench
{
public:
    explicit Bench(int count);
    int readingLength() const { return int(m_readings.front().code.size()); }
    Summary typed();
    Summary throughReader(int perSecond, int baud);

private:
    void prepareDatabase();
    std::vector<Reading> readings(int count) const;
    void openScreen();
    void closeScreen();
    void waitUntil(const std::function<bool()> &done, Clock::time_point deadline);

    QTemporaryDir m_dir;
    std::unique_ptr<StandInDatabase> m_database;
    korva::PseudoTerminal m_terminal;
    std::vector<Reading> m_readings;
    TF_ConsultaEtiqueta *m_screen = nullptr;
    std::vector<Filled> m_filled;
};

Bench::Bench(int count)
{
    QDir::setCurrent(m_dir.path());
    prepareDatabase();
    m_readings = readings(count);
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

// Boxes of the data set printed with the 20-character layout, one after another and repeating.
std::vector<Reading> Bench::readings(int count) const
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
        if (candidate.length == 20)
            layout = candidate;
    }
    std::vector<Reading> result;
    for (int i = 0; i < count && !numbers.isEmpty(); ++i) {
        const QString &number = numbers.at(i % numbers.size());
        result.push_back({layout.print({number, u"001"_s, 10101, 12.5, u"2026-01-05"_s}), number});
    }
    return result;
}

void Bench::openScreen()
{
    m_filled.clear();
    m_screen = korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr);
    m_screen->showNonModal();
    QLineEdit *field = m_screen->edtCodBar;
    // The screen selects the box number as its last step once the box is shown.
    QObject::connect(field, &QLineEdit::selectionChanged, field, [this, field] {
        if (!field->text().isEmpty() && field->selectedText() == field->text())
            m_filled.push_back({field->text(), Clock::now()});
    });
}

void Bench::closeScreen()
{
    m_screen->dispose();
    m_screen = nullptr;
}

void Bench::waitUntil(const std::function<bool()> &done, Clock::time_point deadline)
{
    while (!done() && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

Summary Bench::typed()
{
    qputenv("ClientName", "SEM-LEITOR-01");
    openScreen();
    std::vector<Clock::time_point> written;
    for (const Reading &reading : m_readings) {
        m_screen->edtCodBar->setText(reading.code);
        m_screen->edtCodBar->setFocus();
        written.push_back(Clock::now());
        QTest::keyClick(m_screen->edtCodBar, Qt::Key_Return);
    }
    const Summary summary = summarise(m_readings, written, m_filled);
    closeScreen();
    return summary;
}

// Writes the readings at `perSecond`; with a baud rate, byte by byte at the line's character
// time, a reading starting no sooner than the line is free. `written` gets each last byte's time.
void writeReadings(korva::PseudoTerminal &terminal, const std::vector<Reading> &readings,
                   int perSecond, int baud, std::vector<Clock::time_point> &written)
{
    const auto period = std::chrono::nanoseconds(1'000'000'000 / perSecond);
    const auto character = std::chrono::nanoseconds(baud > 0 ? 10'000'000'000LL / baud : 0);
    const Clock::time_point start = Clock::now();
    Clock::time_point lineFree = start;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const QByteArray bytes = readings[i].code.toLatin1() + "\r\n";
        Clock::time_point at = std::max<Clock::time_point>(start + period * qint64(i), lineFree);
        if (baud == 0) {
            std::this_thread::sleep_until(at);
            terminal.write(bytes);
        } else {
            for (const char byte : bytes) {
                at += character;
                std::this_thread::sleep_until(at);
                terminal.write(QByteArray(1, byte));
            }
        }
        lineFree = at;
        written[i] = Clock::now();
    }
}

Summary Bench::throughReader(int perSecond, int baud)
{
    qputenv("ClientName", "EXPEDICAO01");
    openScreen();
    // The first reading of a screen prepares its statements and takes longer than the pace
    // allows, so the one after it would be purged: it is left out of the count.
    m_terminal.write(QByteArray(m_readings.back().code.toLatin1() + "\r\n"));
    waitUntil([this] { return !m_filled.empty(); }, Clock::now() + std::chrono::seconds(5));
    m_filled.clear();
    std::vector<Clock::time_point> written(m_readings.size());
    std::atomic<bool> allWritten = false;
    // A reading cut by the purge reaches the screen as a bad code, and the screen says so in a
    // modal window: answered here and counted, as an operator would have to.
    int answered = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&answered] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
            ++answered;
        }
    });
    answer.start(5);
    std::thread writer([&] {
        writeReadings(m_terminal, m_readings, perSecond, baud, written);
        allWritten = true;
    });
    waitUntil([&] { return allWritten.load(); }, Clock::time_point::max());
    writer.join();
    waitUntil([&] { return m_filled.size() >= m_readings.size(); },
              Clock::now() + std::chrono::seconds(2));
    answer.stop();
    Summary summary = summarise(m_readings, written, m_filled);
    summary.windowsAnswered = answered;
    closeScreen();
    return summary;
}

} // namespace

int main(int argc, char **argv)
{
    OffscreenDisplay::useUnlessChosen();
    QApplication app(argc, argv);
    const PacedReadingOptions pace(app, u"Length of the run through the reader."_s);
    const int perSecond = pace.perSecond();
    const int count = pace.readings();

    Bench bench(count);
    std::printf("%d readings of %d characters and the end marker, %d a second through the reader",
                count, bench.readingLength(), perSecond);
    if (pace.baud() > 0)
        std::printf(", bytes paced as a %d baud line", pace.baud());
    std::printf("; delay: from the last byte written to the screen filled\n");
    const Summary typed = bench.typed();
    print("typed", typed);
    const Summary reader = bench.throughReader(perSecond, pace.baud());
    print("reader", reader);
    std::printf("reader against typed: p50 %.2f  p99 %.2f\n",
                BaselineComparison::ratio(reader.p50, typed.p50),
                BaselineComparison::ratio(reader.p99, typed.p99));
    return reader.lost == 0 && reader.doubled == 0 ? 0 : 1;
}
