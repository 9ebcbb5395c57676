// Time of a first translation of the module's statements against a cached lookup, measured in
// the same run: median and p99 over batches, each batch's time divided by its runs, the two taking
// turns after an untimed batch of each. Run on demand: bench_translation (from the bench preset's
// build).
#include "TestCatalog.h"

#include "bench/common/BaselineComparison.h"
#include "bench/common/LatencyTimer.h"
#include "hostdb/adapter/OracleAdapter.h"

#include <QFile>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QString statement(const QString &path)
{
    QFile file(QStringLiteral(KORVA_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

constexpr int batches = 31;

// A batch of `runs` runs: one run of a cached lookup is too short for a clock on its own.
LatencyTimer::IndexedWork batchOf(int runs, const std::function<void()> &work)
{
    return [runs, work](int) {
        for (int i = 0; i < runs; ++i)
            work();
    };
}

LatencySample perRun(const LatencySample &batchTimes, int runs)
{
    LatencySample sample;
    for (std::size_t i = 0; i < batchTimes.size(); ++i)
        sample.add(batchTimes.at(i) / runs);
    return sample;
}

} // namespace

int main()
{
    qputenv("KORVA_SOURCE_DIR", KORVA_SOURCE_DIR);
    const TestCatalog catalog;
    const QStringList paths = {QStringLiteral("labels/sql/Q_Operacoes.sql"),
                               QStringLiteral("labels/sql/Q_LoteEntrada.sql"),
                               QStringLiteral("labels/sql/Q_ParametoCodigoBarras.sql")};
    constexpr int firstRuns = 20;
    constexpr int cachedRuns = 2000;
    std::printf("%d batches of each, %d first translations or %d cached lookups a batch, in us a "
                "run\n",
                batches, firstRuns, cachedRuns);
    for (const QString &path : paths) {
        const QString text = statement(path);
        if (text.isEmpty())
            continue;
        const std::vector<LatencyTimer::IndexedWork> works = {
            batchOf(cachedRuns, [&] { hostdb::translate(text, catalog); }),
            batchOf(firstRuns, [&] { hostdb::translateUncached(text, catalog); }),
        };
        LatencyTimer::warm(1, works);
        const std::vector<LatencySample> batchTimes =
            LatencyTimer::interleaved(batches, works, LatencyTimer::Unit::Microseconds);
        std::printf("%s\n", qPrintable(path));
        const BaselineComparison comparison(perRun(batchTimes[0], cachedRuns), 24,
                                            QStringLiteral("us"));
        comparison.printBaseline(QStringLiteral("  cached (baseline)"));
        comparison.print(QStringLiteral("  first translation"), perRun(batchTimes[1], firstRuns));
    }
    return 0;
}
