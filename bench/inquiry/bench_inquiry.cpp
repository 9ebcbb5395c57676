// A typed reading on the label inquiry screen, from Enter to the screen filled and repainted
// offscreen (layout items, label numbering, box lookup, history, status), over random boxes of a
// large plant, next to the same statements run bare on plain queries in the same process. Prints
// median and p99 of both and their ratios, then the resident memory before and after a long run
// of readings.
#include "hostdb/standin/Credentials.h"
#include "hostdb/standin/DataGenerator.h"
#include "labels/ComandosEtiqueta.h"
#include "labels/ListaOperacoes.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

struct Tempos
{
    double mediana;
    double p99;
};

Tempos medir(const QStringList &leituras, const std::function<void(const QString &)> &ler)
{
    std::vector<double> tempos;
    tempos.reserve(std::size_t(leituras.size()));
    for (const QString &leitura : leituras) {
        const Clock::time_point inicio = Clock::now();
        ler(leitura);
        tempos.push_back(std::chrono::duration<double, std::milli>(Clock::now() - inicio).count());
    }
    std::sort(tempos.begin(), tempos.end());
    const auto em = [&](double q) {
        return tempos[std::min(tempos.size() - 1, std::size_t(q * double(tempos.size())))];
    };
    return {em(0.5), em(0.99)};
}

long memoriaResidenteKb()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.size() > 1 ? campos.at(1).toLong() * 4 : -1;
}

// Twelve-character readings (box number, then factory code) of random boxes of the plant.
QStringList leiturasAleatorias(int quantas)
{
    korva::db::Query query;
    query.setDatabaseName(u"Data_Base"_s);
    query.setSql(u"select max(id_lote_entrada) from korva_pcp.lote_entrada"_s);
    query.open();
    const qint64 maior = qint64(query.field(0).asFloat());
    query.close();
    query.setSql(u"select numero_caixa from korva_pcp.lote_entrada "
                 u"where id_lote_entrada = :id_lote_entrada"_s);
    QStringList leituras;
    QRandomGenerator aleatorio(20261220);
    while (leituras.size() < quantas) {
        query.close();
        query.paramByName(u"id_lote_entrada"_s).setAsFloat(double(aleatorio.bounded(maior) + 1));
        query.open();
        if (!query.isEmpty() && query.field(0).asString().size() == 9)
            leituras << query.field(0).asString() + u"001"_s;
    }
    return leituras;
}

// The statements one reading runs, on plain queries, each read to its last row.
class ComandosDaLeitura
{
public:
    ComandosDaLeitura()
    {
        for (korva::db::Query *query : {&m_itens, &m_numeracao, &m_caixa, &m_historico})
            query->setDatabaseName(u"Data_Base"_s);
        m_itens.setSql(TextoComandoEtiqueta(u"Q_ParametoCodigoBarras"_s));
        m_numeracao.setSql(TextoComandoEtiqueta(u"ParametroNumeroEtiqueta"_s).split(u'\n'));
        m_caixa.setSql(TextoComandoEtiqueta(u"Q_LoteEntrada"_s));
        m_historico.setSql(TextoComandoEtiqueta(u"Q_Operacoes"_s));
    }

    void ler(const QString &leitura)
    {
        for (const QString &item : {u"NUMERO_CAIXA"_s, u"CODIGO_FABRICA"_s}) {
            m_itens.close();
            m_itens.paramByName(u"campo_chave"_s).setAsFloat(double(leitura.size()));
            m_itens.paramByName(u"coluna_relacionada"_s).setAsString(item);
            abrirAteOFim(m_itens);
        }
        m_numeracao.close();
        m_numeracao.paramByName(u"codigo_empresa"_s).setAsFloat(1);
        abrirAteOFim(m_numeracao);
        m_caixa.close();
        m_caixa.paramByName(u"numero_caixa"_s).setAsString(leitura.left(9));
        abrirAteOFim(m_caixa);
        m_historico.close();
        m_historico.paramByName(u"NUMERO_CAIXA"_s).setAsString(leitura.left(9));
        abrirAteOFim(m_historico);
    }

private:
    static void abrirAteOFim(korva::db::Query &query)
    {
        query.open();
        query.last();
    }

    korva::db::Query m_itens;
    korva::db::Query m_numeracao;
    korva::db::Query m_caixa;
    korva::db::Query m_historico;
};

// Types the reading into the code field and presses Enter; with pintar, then lets the window
// repaint what changed, as the event loop does next.
void lerNaTela(TF_ConsultaEtiqueta &tela, const QString &leitura, bool pintar = true)
{
    tela.edtCodBar->setFocus();
    tela.edtCodBar->setText(leitura);
    QKeyEvent pressionar(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(tela.edtCodBar, &pressionar);
    QKeyEvent soltar(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(tela.edtCodBar, &soltar);
    if (pintar)
        QApplication::processEvents();
}

void imprimir(const char *nome, const Tempos &tempos)
{
    std::printf("%-34s median %7.3f ms   p99 %7.3f ms\n", nome, tempos.mediana, tempos.p99);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korva::ui::installFontSubstitutions();
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({u"db"_s,
                      u"An existing stand-in file (credentials from the site settings); "
                      u"without it a large plant is generated first."_s,
                      u"file"_s});
    parser.addOption({u"readings"_s, u"Readings timed."_s, u"count"_s, u"1000"_s});
    parser.addOption(
        {u"memory-readings"_s, u"Readings of the memory run."_s, u"count"_s, u"10000"_s});
    parser.process(app);

    QTemporaryDir pasta;
    QString arquivo = parser.value(u"db"_s);
    hostdb::Credentials credenciais;
    if (arquivo.isEmpty()) {
        arquivo = pasta.filePath(u"plant.db"_s);
        credenciais = hostdb::Credentials::random();
        hostdb::DataGenerator::Options opcoes;
        opcoes.size = hostdb::DataGenerator::Size::Large;
        std::printf("generating a large plant...\n");
        hostdb::DataGenerator::create(arquivo, credenciais, opcoes);
    } else {
        credenciais = hostdb::Credentials::fromSettings();
    }

    korva::db::Database banco;
    banco.setAlias(u"Data_Base"_s);
    banco.setLoginPrompt(false);
    banco.setParams({u"SERVER NAME="_s + arquivo, u"USER NAME="_s + credenciais.user,
                     u"PASSWORD="_s + credenciais.password});
    banco.open();
    korva::db::Query empresa;
    empresa.setDatabaseName(u"Data_Base"_s);
    empresa.setSql(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
    empresa.execute();
    qputenv("ClientName", "BENCH-SEM-LEITOR");

    const int quantas = std::max(1, parser.value(u"readings"_s).toInt());
    const QStringList leituras = leiturasAleatorias(quantas);
    auto tela = std::unique_ptr<TF_ConsultaEtiqueta, void (*)(TF_ConsultaEtiqueta *)>(
        korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr),
        [](TF_ConsultaEtiqueta *t) { t->dispose(); });
    tela->showNonModal();
    QApplication::processEvents();
    ComandosDaLeitura bare;
    // First runs translate the statements; the timed ones reuse the translations.
    bare.ler(leituras.first());
    lerNaTela(*tela, leituras.first());

    const Tempos semTela = medir(leituras, [&](const QString &l) { bare.ler(l); });
    const Tempos semPintar = medir(leituras, [&](const QString &l) { lerNaTela(*tela, l, false); });
    QApplication::processEvents();
    const Tempos naTela = medir(leituras, [&](const QString &l) { lerNaTela(*tela, l); });
    std::printf("%lld readings of random boxes\n", qlonglong(leituras.size()));
    imprimir("bare statements (baseline)", semTela);
    imprimir("typed reading, before the repaint", semPintar);
    imprimir("typed reading, screen repainted", naTela);
    std::printf("before the repaint, ratio to the baseline: median %.2f, p99 %.2f\n",
                semPintar.mediana / std::max(semTela.mediana, 1e-6),
                semPintar.p99 / std::max(semTela.p99, 1e-6));
    std::printf("repainted, ratio to the baseline: median %.2f, p99 %.2f\n",
                naTela.mediana / std::max(semTela.mediana, 1e-6),
                naTela.p99 / std::max(semTela.p99, 1e-6));
    std::printf("last reading shows %d history panels, status \"%s\"\n",
                tela->ctrlgrdOperacao->quantidadePaineis(), qPrintable(tela->txtStatus->text()));

    const int longas = std::max(0, parser.value(u"memory-readings"_s).toInt());
    const long antes = memoriaResidenteKb();
    for (int i = 0; i < longas; ++i) {
        lerNaTela(*tela, leituras.at(i % leituras.size()));
    }
    QApplication::processEvents();
    const long depois = memoriaResidenteKb();
    std::printf("resident memory over %d more readings: %ld KB before, %ld KB after (%+ld KB)\n",
                longas, antes, depois, depois - antes);
    return 0;
}
