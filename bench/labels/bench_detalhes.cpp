// The traceability and address history statements of the box detail screens on a generated plant
// data set, each opened and read to its last row for a sample of boxes, next to a lookup of the
// box by its key through the same data-access layer. Prints median times and ratios to the lookup.
#include "hostdb/standin/Credentials.h"
#include "hostdb/standin/DataGenerator.h"
#include "labels/ComandosEtiqueta.h"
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

struct Caixa
{
    double id;
    QDateTime producao;
};

double medianMs(const std::vector<Caixa> &caixas, const std::function<void(const Caixa &)> &call)
{
    std::vector<double> times;
    for (const Caixa &caixa : caixas) {
        const Clock::time_point start = Clock::now();
        call(caixa);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

std::vector<Caixa> amostra(int quantas)
{
    korva::db::Query query;
    query.setDatabaseName(u"Data_Base"_s);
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
        m_query.setDatabaseName(u"Data_Base"_s);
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
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({u"boxes"_s, u"Boxes in the generated data set."_s, u"count"_s, u"100000"_s});
    parser.addOption({u"sample"_s, u"Boxes timed."_s, u"count"_s, u"300"_s});
    parser.process(app);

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

    const std::vector<Caixa> caixas = amostra(std::max(1, parser.value(u"sample"_s).toInt()));
    Comando chave(u"select numero_caixa from korva_pcp.lote_entrada "
                  u"where id_lote_entrada = :id_lote_entrada"_s);
    Comando rastreabilidade(TextoComandoEtiqueta(u"Q_LoteEntradaDetalhe"_s));
    Comando enderecamento(TextoComandoEtiqueta(u"Q_Enderecamento"_s));
    // The first runs translate the statements; the timed ones reuse the translations.
    chave.abrirAteOFim(caixas.front());
    rastreabilidade.abrirAteOFim(caixas.front());
    enderecamento.abrirAteOFim(caixas.front());

    const double base = medianMs(caixas, [&](const Caixa &c) { chave.abrirAteOFim(c); });
    const double detalhe =
        medianMs(caixas, [&](const Caixa &c) { rastreabilidade.abrirAteOFim(c); });
    const double enderecos =
        medianMs(caixas, [&](const Caixa &c) { enderecamento.abrirAteOFim(c); });

    std::printf("%lld boxes, %zu sampled\n", qlonglong(options.boxCount), caixas.size());
    std::printf("%-32s %8.3f ms\n", "box by key (baseline)", base);
    std::printf("%-32s %8.3f ms  ratio %.2f\n", "Q_LoteEntradaDetalhe", detalhe,
                detalhe / std::max(base, 1e-6));
    std::printf("%-32s %8.3f ms  ratio %.2f\n", "Q_Enderecamento", enderecos,
                enderecos / std::max(base, 1e-6));
    return 0;
}
