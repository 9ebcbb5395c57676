// Loading a workstation's device parameters from a generated plant data set, in both forms of the
// statement, next to a lookup of the same header row by workstation and company through the same
// data-access layer. Prints the median time of a call and its ratio to that lookup.
#include "devices/U_ParametrizacaoPeriferico.h"
#include "hostdb/standin/Credentials.h"
#include "hostdb/standin/DataGenerator.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

double medianMs(int calls, const std::function<void()> &call)
{
    std::vector<double> times;
    times.reserve(std::size_t(calls));
    for (int i = 0; i < calls; ++i) {
        const Clock::time_point start = Clock::now();
        call();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + calls / 2, times.end());
    return times[std::size_t(calls / 2)];
}

void lookupHeader(const QString &station)
{
    korva::db::Query query;
    query.setDatabaseName(u"Data_Base"_s);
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
    query.setDatabaseName(u"Data_Base"_s);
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
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({u"boxes"_s, u"Boxes in the generated data set."_s, u"count"_s, u"100000"_s});
    parser.addOption({u"calls"_s, u"Calls timed per form."_s, u"count"_s, u"500"_s});
    parser.process(app);
    const int calls = std::max(1, parser.value(u"calls"_s).toInt());

    QTemporaryDir folder;
    const QString path = folder.filePath(u"plant.db"_s);
    const hostdb::Credentials credentials = hostdb::Credentials::random();
    hostdb::DataGenerator::Options options;
    options.size = hostdb::DataGenerator::Size::Large;
    options.boxCount = std::max(1, parser.value(u"boxes"_s).toInt());
    hostdb::DataGenerator::create(path, credentials, options);

    korva::db::Database database;
    database.setAlias(u"Data_Base"_s);
    database.setLoginPrompt(false);
    database.setParams({u"SERVER NAME="_s + path, u"USER NAME="_s + credentials.user,
                        u"PASSWORD="_s + credentials.password});
    database.open();

    const auto [station, item] = sampleStation();
    TParametrizacaoPeriferico record;
    // The first call translates the statements; the timed ones reuse the translation.
    CarregarParametrizacaoPeriferico(1, station, record);
    CarregarParametrizacaoPeriferico(1, station, item, record);
    lookupHeader(station);

    const double baseline = medianMs(calls, [&] { lookupHeader(station); });
    const double defaultForm =
        medianMs(calls, [&] { CarregarParametrizacaoPeriferico(1, station, record); });
    const double itemForm =
        medianMs(calls, [&] { CarregarParametrizacaoPeriferico(1, station, item, record); });

    std::printf("%lld boxes, station %s, %d calls each\n", qlonglong(options.boxCount),
                qPrintable(station), calls);
    std::printf("%-28s %8.3f ms\n", "header lookup (baseline)", baseline);
    std::printf("%-28s %8.3f ms  ratio %.2f\n", "default-item form", defaultForm,
                defaultForm / std::max(baseline, 1e-6));
    std::printf("%-28s %8.3f ms  ratio %.2f\n", "item form", itemForm,
                itemForm / std::max(baseline, 1e-6));
    return record.Parametrizado ? 0 : 1;
}
