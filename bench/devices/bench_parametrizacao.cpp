// Loading a workstation's device parameters from a generated plant data set, in both forms of the
// statement, next to a lookup of the same header row by workstation and company through the same
// data-access layer. Prints the median and p99 time of a call and their ratios to that lookup.
// After an untimed pass, the three take turns going first.
#include "bench/common/BaselineComparison.h"
#include "bench/common/GeneratedPlantBench.h"
#include "bench/common/LatencyTimer.h"
#include "bench/common/StandInDatabase.h"
#include "devices/U_ParametrizacaoPeriferico.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void lookupHeader(const QString &station)
{
    korva::db::Query query;
    query.setDatabaseName(StandInDatabase::alias());
    query.setSql(u"SELECT P.ID_PARAMETRO_BALANCA FROM KORVA_PCP.PARAMETRO_BALANCA P "
                 u"WHERE P.ESTACAO = :NOME_ESTACAO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"_s);
    query.paramByName(u"NOME_ESTACAO"_s).setAsString(station);
    query.paramByName(u"CODIGO_EMPRESA"_s).setAsInteger(1);
    query.open();
}

// A station of the data set with parameters, and one of its items.
std::pair<QString, qint32> sampleStation()
{
    korva::db::Query query;
    query.setDatabaseName(StandInDatabase::alias());
    query.setSql(u"SELECT P.ESTACAO, PBI.ID_PARAMETRO_BALANCA_ITEM FROM "
                 u"KORVA_PCP.PARAMETRO_BALANCA P, KORVA_PCP.PARAMETRO_BALANCA_ITEM PBI WHERE "
                 u"P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA AND P.CODIGO_EMPRESA = 1"_s);
    query.open();
    return {query.field(0).asString(), query.field(1).asInteger()};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GeneratedPlantBench plant(app, {u"calls"_s, u"Calls timed per form."_s, u"count"_s, u"500"_s});
    const int calls = plant.timedRuns();
    plant.open();

    const auto [station, item] = sampleStation();
    TParametrizacaoPeriferico record;
    const std::vector<LatencyTimer::IndexedWork> works = {
        [&](int) { lookupHeader(station); },
        [&](int) { CarregarParametrizacaoPeriferico(1, station, record); },
        [&](int) { CarregarParametrizacaoPeriferico(1, station, item, record); },
    };
    // The first calls translate the statements and meet cold caches: reported apart.
    std::vector<double> first;
    for (const LatencyTimer::IndexedWork &work : works)
        first.push_back(LatencyTimer::millisecondsOf([&] { work(0); }));
    LatencyTimer::warm(calls, works);
    const std::vector<LatencySample> samples = LatencyTimer::interleaved(calls, works);

    std::printf("%lld boxes, station %s, %d calls each after an untimed pass, taking turns\n",
                qlonglong(plant.boxCount()), qPrintable(station), calls);
    std::printf("first call, cold: header lookup %.3f ms, default-item form %.3f ms, item form "
                "%.3f ms\n",
                first[0], first[1], first[2]);
    const BaselineComparison comparison(samples[0], 28);
    comparison.printBaseline(u"header lookup (baseline)"_s);
    comparison.print(u"default-item form"_s, samples[1]);
    comparison.print(u"item form"_s, samples[2]);
    return record.Parametrizado ? 0 : 1;
}
