// A typed reading on the label inquiry screen, from Enter to the screen filled and repainted
// offscreen (layout items, label numbering, box lookup, history, status), over random boxes of a
// large plant, next to two baselines measured in the same process: the box lookup and history
// written by hand for SQLite (the physical limit), and the reading's statements run bare on plain
// queries of the data layer. Prints median and p99 of each and their ratios, each statement and
// the repaint on its own against the limit, then the resident memory before and after a long run
// of readings. The same boxes are read again from GS1-128 labels (GTIN, net weight, dates, lot,
// GS, box number as serial) that the screen parses and checks against the box's row, against
// the positional readings of the same run.
#include "bench/common/BaselineComparison.h"
#include "bench/common/HandWrittenQuery.h"
#include "bench/common/LatencyTimer.h"
#include "bench/common/OffscreenDisplay.h"
#include "bench/common/ResidentMemory.h"
#include "bench/common/StandInDatabase.h"
#include "data/U_KORVA.h"
#include "hostdb/standin/StandInSession.h"
#include "labels/ListaOperacoes.h"
#include "labels/Statements.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Twelve-character readings (box number, then factory code) of random boxes of the plant.
QStringList leiturasAleatorias(int quantas)
{
    korva::db::Query query;
    query.setDatabaseName(StandInDatabase::alias());
    query.setSql(u"select max(id_lote_entrada) from korva_pcp.lote_entrada"_s);
    query.open();
    // A double holds whole numbers exactly up to 2^53, so an id below that survives the trip
    // through asFloat.
    const qint64 maior = qint64(query.field(0).asFloat());
    query.close();
    query.setSql(u"select numero_caixa from korva_pcp.lote_entrada "
                 u"where id_lote_entrada = :id_lote_entrada"_s);
    QStringList leituras;
    // The fixed seed makes the draw repeatable: the same data and count give the same readings in
    // the same order.
    QRandomGenerator aleatorio(20261220);
    // Counts accepted readings, not draws, so a rejected id is simply drawn again. This relies on
    // the plant holding boxes with nine-character numbers.
    while (leituras.size() < quantas) {
        query.close();
        // bounded(n) yields 0 to n - 1, and adding 1 shifts that to the ids: with a highest id of
        // 5, draws 0 to 4 become ids 1 to 5.
        query.paramByName(u"id_lote_entrada"_s).setAsFloat(double(aleatorio.bounded(maior) + 1));
        query.open();
        // Skips ids that have no row and box numbers of another length, since the readers below
        // cut the box number off as the first nine characters: "123456789" becomes "123456789001".
        // The same box can be drawn more than once.
        if (!query.isEmpty() && query.field(0).asString().size() == 9)
            leituras << query.field(0).asString() + u"001"_s;
    }
    return leituras;
}

QString yymmdd(const korva::db::Field &data)
{
    return data.value().toDateTime().date().toString(u"yyMMdd"_s);
}

// The GS1-128 label of each reading's box as the box lookup shows the box, so that the screen's
// check finds nothing to tell.
QStringList leiturasGs1(const QStringList &posicionais)
{
    korva::db::Query caixa;
    caixa.setDatabaseName(StandInDatabase::alias());
    caixa.setSql(korva::labels::statements().text(u"Q_LoteEntrada"_s));
    QStringList leituras;
    for (const QString &posicional : posicionais) {
        caixa.close();
        caixa.paramByName(u"numero_caixa"_s).setAsString(posicional.left(9));
        caixa.open();
        const QString lote = caixa.fieldByName(u"NUMERO_LOTE"_s).asString().section(u" - "_s, 0, 0);
        const auto peso =
            qlonglong(std::llround(caixa.fieldByName(u"PESO_LIQUIDO"_s).asFloat() * 1000));
        leituras << u"]C10117891234567892"_s + u"3103"_s +
                        QStringLiteral("%1").arg(peso, 6, 10, QLatin1Char('0')) + u"11"_s +
                        yymmdd(caixa.fieldByName(u"DATA_PRODUCAO"_s)) + u"17"_s +
                        yymmdd(caixa.fieldByName(u"DATA_VALIDADE"_s)) +
                        (lote.isEmpty() ? QString() : u"10"_s + lote + QChar(0x1D)) + u"21"_s +
                        posicional.left(9);
    }
    return leituras;
}

// The statements one reading runs, on plain queries, each read to its last row.
class ComandosDaLeitura
{
public:
    ComandosDaLeitura()
    {
        // Database and text are set once here, so a reading afterwards just binds parameters and
        // reopens the queries.
        for (korva::db::Query *query : {&m_itens, &m_numeracao, &m_caixa, &m_historico})
            query->setDatabaseName(StandInDatabase::alias());
        m_itens.setSql(korva::labels::statements().text(u"Q_ParametoCodigoBarras"_s));
        m_numeracao.setSql(
            korva::labels::statements().text(u"ParametroNumeroEtiqueta"_s).split(u'\n'));
        m_caixa.setSql(korva::labels::statements().text(u"Q_LoteEntrada"_s));
        m_historico.setSql(korva::labels::statements().text(u"Q_Operacoes"_s));
    }

    // Walks the same table from which main times each statement alone, so the total and its
    // breakdown cover the same statements.
    void ler(const QString &leitura)
    {
        for (const auto &comando : comandos())
            comando.ler(*this, leitura);
    }

    // One step of a reading. The object is passed in as an argument, so the lambdas capture
    // nothing and convert to plain function pointers, and one table serves any instance.
    struct Comando
    {
        // Printed through fromLatin1, so keep it within Latin-1.
        const char *nome;
        void (*ler)(ComandosDaLeitura &, const QString &);
    };

    // In the order a reading runs them.
    static const std::vector<Comando> &comandos()
    {
        // Built on the first call and kept until the program ends, which lets main hold a
        // reference to it.
        static const std::vector<Comando> todos = {
            {"layout item NUMERO_CAIXA",
             [](ComandosDaLeitura &c, const QString &l) { c.lerItem(l, u"NUMERO_CAIXA"_s); }},
            {"layout item CODIGO_FABRICA",
             [](ComandosDaLeitura &c, const QString &l) { c.lerItem(l, u"CODIGO_FABRICA"_s); }},
            {"label numbering", [](ComandosDaLeitura &c, const QString &) { c.lerNumeracao(); }},
            {"box lookup", [](ComandosDaLeitura &c,
                              const QString &l) { c.lerCaixa(c.m_caixa, u"numero_caixa"_s, l); }},
            {"box history",
             [](ComandosDaLeitura &c, const QString &l) {
                 c.lerCaixa(c.m_historico, u"NUMERO_CAIXA"_s, l);
             }},
        };
        return todos;
    }

private:
    // Binds the length of the reading, 12 for "123456789001", and the item wanted. Both layout
    // steps share m_itens, so the second closes what the first left open before it binds its own
    // values.
    void lerItem(const QString &leitura, const QString &item)
    {
        m_itens.close();
        m_itens.paramByName(u"campo_chave"_s).setAsFloat(double(leitura.size()));
        m_itens.paramByName(u"coluna_relacionada"_s).setAsString(item);
        abrirAteOFim(m_itens);
    }

    // Bound to company 1, the one main selects for the screen, so both work for the same company.
    void lerNumeracao()
    {
        m_numeracao.close();
        m_numeracao.paramByName(u"codigo_empresa"_s).setAsFloat(1);
        abrirAteOFim(m_numeracao);
    }

    // Shared by lookup and history, which differ in the name of their parameter. Of "123456789001"
    // it binds "123456789"; the factory code is left out.
    static void lerCaixa(korva::db::Query &query, const QString &parametro, const QString &leitura)
    {
        query.close();
        query.paramByName(parametro).setAsString(leitura.left(9));
        abrirAteOFim(query);
    }

    // Moving to the last row brings the reading of the rows into the measured time, not just the
    // opening. Callers close the query and bind its parameters first.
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

// The box lookup and history of a reading, written by hand for SQLite, on a session of their own.
class LeituraAMao
{
public:
    // Both queries work on the session's own handle, so the session has to outlive this object;
    // main declares it earlier for that reason.
    explicit LeituraAMao(hostdb::StandInSession &sessao)
        : m_caixa(sessao.handle(), referencia(u"box_lookup.sql"_s), u":numero_caixa"_s),
          m_historico(sessao.handle(), referencia(u"box_history.sql"_s), u":numero_caixa"_s)
    {
    }

    // Takes the whole reading and cuts it to nine characters as lerCaixa does, so both sides look
    // up the same box.
    void ler(const QString &leitura)
    {
        m_caixa.run(leitura.left(9));
        m_historico.run(leitura.left(9));
    }

private:
    static QString referencia(const QString &nome)
    {
        // The macro must expand to a string literal, because it is joined to the slash at compile
        // time.
        QFile arquivo(QStringLiteral(KORVA_STANDIN_REFERENCE_DIR "/") + nome);
        arquivo.open(QIODevice::ReadOnly);
        return QString::fromUtf8(arquivo.readAll());
    }

    HandWrittenQuery m_caixa;
    HandWrittenQuery m_historico;
};

// Types the reading into the code field and presses Enter; with pintar, then lets the window
// repaint what changed, as the event loop does next.
void lerNaTela(TF_ConsultaEtiqueta &tela, const QString &leitura, bool pintar = true)
{
    tela.edtCodBar->setFocus();
    // The text is set in one go, so the time covers the handling of Enter and not twelve separate
    // keystrokes.
    tela.edtCodBar->setText(leitura);
    QKeyEvent pressionar(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    // sendEvent returns after the field has handled the key, so work done directly in the handler
    // falls inside the caller's timer. It takes no ownership, which is why the events can live on
    // the stack.
    QApplication::sendEvent(tela.edtCodBar, &pressionar);
    QKeyEvent soltar(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(tela.edtCodBar, &soltar);
    // Without this the repaint stays queued, and the caller has to run processEvents itself before
    // the next reading, as the unpainted pass in main does.
    if (pintar)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    OffscreenDisplay::useUnlessChosen();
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
        std::printf("generating a large plant...\n");
        credenciais = StandInDatabase::generate(arquivo, StandInDatabase::largePlant());
    } else {
        credenciais = hostdb::Credentials::fromSettings();
    }

    StandInDatabase banco(arquivo, credenciais);
    banco.selectCompany(1);
    qputenv("ClientName", "BENCH-SEM-LEITOR");

    const int quantas = std::max(1, parser.value(u"readings"_s).toInt());
    const QStringList leituras = leiturasAleatorias(quantas);
    const QStringList gs1 = leiturasGs1(leituras);
    // A label the screen found different from its box would wait for OK: answered and counted.
    int divergentes = 0;
    QTimer respostas;
    QObject::connect(&respostas, &QTimer::timeout, [&divergentes] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ++divergentes;
            modal->close();
        }
    });
    respostas.start(50);
    auto tela = std::unique_ptr<TF_ConsultaEtiqueta, void (*)(TF_ConsultaEtiqueta *)>(
        korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr),
        [](TF_ConsultaEtiqueta *t) { t->dispose(); });
    tela->showNonModal();
    QApplication::processEvents();
    ComandosDaLeitura bare;
    const auto sessaoAMao =
        hostdb::StandInSession::open(arquivo, credenciais.user, credenciais.password);
    std::unique_ptr<LeituraAMao> aMao;
    // The first runs prepare and translate the statements and meet cold caches: apart.
    const double primeiraAMao = LatencyTimer::millisecondsOf([&] {
        aMao = std::make_unique<LeituraAMao>(*sessaoAMao);
        aMao->ler(leituras.first());
    });
    const double primeiraBare = LatencyTimer::millisecondsOf([&] { bare.ler(leituras.first()); });
    const double primeiraTela =
        LatencyTimer::millisecondsOf([&] { lerNaTela(*tela, leituras.first()); });

    const std::vector<LatencyTimer::IndexedWork> trabalhos = {
        [&](int i) { aMao->ler(leituras.at(i)); },
        [&](int i) { bare.ler(leituras.at(i)); },
        [&](int i) { lerNaTela(*tela, leituras.at(i)); },
        [&](int i) { lerNaTela(*tela, gs1.at(i)); },
    };
    const int vezes = int(leituras.size());
    LatencyTimer::warm(vezes, trabalhos);
    const std::vector<LatencySample> tempos = LatencyTimer::interleaved(vezes, trabalhos);
    LatencySample semPintar;
    for (const QString &leitura : leituras) {
        semPintar.add(LatencyTimer::millisecondsOf([&] { lerNaTela(*tela, leitura, false); }));
        QApplication::processEvents();
    }

    std::printf("%lld readings of random boxes; an untimed pass over them first, then the order "
                "of the four (the last the GS1-128 labels of the same boxes) turning from reading "
                "to reading; the reading before the repaint in "
                "a pass of its own\n",
                qlonglong(leituras.size()));
    std::printf("first reading, cold (prepare, translation): hand-written %.3f ms, bare "
                "statements %.3f ms, screen %.3f ms\n",
                primeiraAMao, primeiraBare, primeiraTela);
    const BaselineComparison limite(tempos[0]);
    limite.printBaseline(u"hand-written lookup+history (limit)"_s);
    limite.print(u"bare statements"_s, tempos[1]);
    limite.print(u"typed reading, before the repaint"_s, semPintar);
    limite.print(u"typed reading, screen repainted"_s, tempos[2]);
    const BaselineComparison comparacao(tempos[1]);
    comparacao.printBaseline(u"bare statements (baseline)"_s);
    comparacao.print(u"typed reading, before the repaint"_s, semPintar);
    comparacao.print(u"typed reading, screen repainted"_s, tempos[2]);
    const BaselineComparison posicional(tempos[2]);
    posicional.printBaseline(u"positional reading, screen repainted (baseline)"_s);
    posicional.print(u"GS1-128 reading, parsed and checked, screen repainted"_s, tempos[3]);
    std::printf("GS1-128 readings the screen found different from their box: %d\n", divergentes);
    std::printf("where the screen's time goes (median / p99 of each alone, warm, same readings; "
                "the screen also reads the company with GetEmpresa):\n");
    const std::vector<ComandosDaLeitura::Comando> &comandos = ComandosDaLeitura::comandos();
    std::vector<LatencyTimer::IndexedWork> cadaUm;
    for (const auto &comando : comandos)
        cadaUm.push_back([&, comando](int i) { comando.ler(bare, leituras.at(i)); });
    cadaUm.push_back([](int) { GetEmpresa(); });
    LatencyTimer::warm(vezes, cadaUm);
    const std::vector<LatencySample> porComando = LatencyTimer::interleaved(vezes, cadaUm);
    for (std::size_t i = 0; i < porComando.size(); ++i)
        limite.print(u"  "_s + (i < comandos.size() ? QString::fromLatin1(comandos[i].nome)
                                                    : u"GetEmpresa"_s),
                     porComando[i]);
    std::printf(
        "  repaint (screen repainted minus before the repaint): median %.3f ms, %.2fx "
        "the limit's median on its own\n",
        tempos[2].median() - semPintar.median(),
        BaselineComparison::ratio(tempos[2].median() - semPintar.median(), tempos[0].median()));
    std::printf("last reading shows %d history panels, status \"%s\"\n",
                tela->ctrlgrdOperacao->quantidadePaineis(), qPrintable(tela->txtStatus->text()));

    const int longas = std::max(0, parser.value(u"memory-readings"_s).toInt());
    const long antes = ResidentMemory::kilobytes();
    for (int i = 0; i < longas; ++i) {
        lerNaTela(*tela, leituras.at(i % leituras.size()));
    }
    QApplication::processEvents();
    const long depois = ResidentMemory::kilobytes();
    std::printf("resident memory over %d more readings: %ld KB before, %ld KB after (%+ld KB)\n",
                longas, antes, depois, depois - antes);
    return 0;
}
