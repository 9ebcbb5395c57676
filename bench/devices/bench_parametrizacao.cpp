// Loading a workstation's device parameters from a generated plant data set, in both forms of the
// statement, next to a lookup of the same header row by workstation and company through the same
// data-access layer. Prints the median and p99 time of a call and their ratios to that lookup.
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
    // The first call translates the statements; the timed ones reuse the translation.
    CarregarParametrizacaoPeriferico(1, station, record);
    CarregarParametrizacaoPeriferico(1, station, item, record);
    lookupHeader(station);

    const BaselineComparison comparison(LatencyTimer::repeat(calls, [&] { lookupHeader(station); }),
                                        28);
    const LatencySample defaultForm =
        LatencyTimer::repeat(calls, [&] { CarregarParametrizacaoPeriferico(1, station, record); });
    const LatencySample itemForm = LatencyTimer::repeat(
        calls, [&] { CarregarParametrizacaoPeriferico(1, station, item, record); });

    std::printf("%lld boxes, station %s, %d calls each\n", qlonglong(plant.boxCount()),
                qPrintable(station), calls);
    comparison.printBaseline(u"header lookup (baseline)"_s);
    comparison.print(u"default-item form"_s, defaultForm);
    comparison.print(u"item form"_s, itemForm);
    return record.Parametrizado ? 0 : 1;
}
