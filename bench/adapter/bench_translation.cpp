// Time of a first translation of the module's statements against a cached lookup, measured in
// the same run. Run on demand: bench_translation (from the bench preset's build).
#include "TestCatalog.h"

#include "bench/common/BaselineComparison.h"
#include "bench/common/LatencyTimer.h"
#include "hostdb/adapter/OracleAdapter.h"

#include <QFile>
#include <cstdio>

namespace {

QString statement(const QString &path)
{
    QFile file(QStringLiteral(KORVA_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The mean of `runs` runs: one run of a cached lookup is too short for a clock on its own.
template <typename Work> double microsecondsPerRun(int runs, Work work)
{
    return LatencyTimer::microsecondsOf([&] {
               for (int i = 0; i < runs; ++i)
                   work();
           }) /
           runs;
}

} // namespace

int main()
{
    qputenv("KORVA_SOURCE_DIR", KORVA_SOURCE_DIR);
    const TestCatalog catalog;
    const QStringList paths = {QStringLiteral("labels/sql/Q_Operacoes.sql"),
                               QStringLiteral("labels/sql/Q_LoteEntrada.sql"),
                               QStringLiteral("labels/sql/Q_ParametoCodigoBarras.sql")};
    std::printf("%-40s %14s %14s %8s\n", "statement", "first (us)", "cached (us)", "ratio");
    for (const QString &path : paths) {
        const QString text = statement(path);
        if (text.isEmpty())
            continue;
        const double first =
            microsecondsPerRun(200, [&] { hostdb::translateUncached(text, catalog); });
        hostdb::translate(text, catalog);
        const double cached = microsecondsPerRun(20000, [&] { hostdb::translate(text, catalog); });
        std::printf("%-40s %14.1f %14.3f %8.0f\n", qPrintable(path), first, cached,
                    BaselineComparison::ratio(first, cached));
    }
    return 0;
}
