// The traceability and address history statements of the box detail screens on a generated plant
// data set, each opened and read to its last row for a sample of boxes, next to a lookup of the
// box by its key through the same data-access layer. Prints median and p99 times and their ratios
// to the lookup. After an untimed pass over the sample, the three take turns going first.
#include "bench/common/BaselineComparison.h"
#include "bench/common/GeneratedPlantBench.h"
#include "bench/common/LatencyTimer.h"
#include "bench/common/StandInDatabase.h"
#include "labels/Statements.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Caixa
{
    double id;
    QDateTime producao;
};

std::vector<Caixa> amostra(int quantas)
{
    korva::db::Query query;
    query.setDatabaseName(StandInDatabase::alias());
    query.setSql(u"select id_lote_entrada, data_producao from korva_pcp.lote_entrada"_s);
    query.open();
    std::vector<Caixa> todas;
    for (; !query.eof(); query.next())
        todas.push_back({query.field(0).asFloat(), query.field(1).asDateTime()});
    std::vector<Caixa> escolhidas;
    const std::size_t passo = std::max<std::size_t>(1, todas.size() / std::size_t(quantas));
    for (std::size_t i = 0; i < todas.size(); i += passo)
        escolhidas.push_back(todas[i]);
    return escolhidas;
}

class Comando
{
public:
    explicit Comando(const QString &texto)
    {
        m_query.setDatabaseName(StandInDatabase::alias());
        m_query.setSql(texto);
    }

    void abrirAteOFim(const Caixa &caixa)
    {
        m_query.close();
        m_query.paramByName(u"id_lote_entrada"_s).setAsFloat(caixa.id);
        if (korva::db::Param *data = m_query.params().find(u"data_abate"_s))
            data->setAsDateTime(caixa.producao);
        m_query.open();
        m_query.last();
    }

private:
    korva::db::Query m_query;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GeneratedPlantBench plant(app, {u"sample"_s, u"Boxes timed."_s, u"count"_s, u"300"_s});
    plant.open();

    const std::vector<Caixa> caixas = amostra(plant.timedRuns());
    Comando chave(u"select numero_caixa from korva_pcp.lote_entrada "
                  u"where id_lote_entrada = :id_lote_entrada"_s);
    Comando rastreabilidade(korva::labels::statements().text(u"Q_LoteEntradaDetalhe"_s));
    Comando enderecamento(korva::labels::statements().text(u"Q_Enderecamento"_s));
    const std::vector<LatencyTimer::IndexedWork> works = {
        [&](int i) { chave.abrirAteOFim(caixas.at(std::size_t(i))); },
        [&](int i) { rastreabilidade.abrirAteOFim(caixas.at(std::size_t(i))); },
        [&](int i) { enderecamento.abrirAteOFim(caixas.at(std::size_t(i))); },
    };
    // The first runs translate the statements and meet cold caches: reported apart.
    std::vector<double> first;
    for (const LatencyTimer::IndexedWork &work : works)
        first.push_back(LatencyTimer::millisecondsOf([&] { work(0); }));
    LatencyTimer::warm(int(caixas.size()), works);
    const std::vector<LatencySample> samples = LatencyTimer::interleaved(int(caixas.size()), works);

    std::printf("%lld boxes, %zu sampled; an untimed pass first, then taking turns\n",
                qlonglong(plant.boxCount()), caixas.size());
    std::printf("first run, cold: box by key %.3f ms, Q_LoteEntradaDetalhe %.3f ms, "
                "Q_Enderecamento %.3f ms\n",
                first[0], first[1], first[2]);
    const BaselineComparison comparison(samples[0], 32);
    comparison.printBaseline(u"box by key (baseline)"_s);
    comparison.print(u"Q_LoteEntradaDetalhe"_s, samples[1]);
    comparison.print(u"Q_Enderecamento"_s, samples[2]);
    return 0;
}
