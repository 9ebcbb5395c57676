// The grid generation's search dialog over every box of a generated plant (1,000,000 by default),
// in the case mode it opens in, upper case. "first rows": Open until the grid holds the rows of its
// first screen, next to the caller's bare statement read as far. A box number typed with "=" and
// Enter until the dialog has accepted it; with "Iniciado" and with "Contendo" until the grid has
// painted its first rows; each next to plain SQLite's upper() and LIKE over the same table,
// written by hand. Prints median and p99 and their ratios to the baselines; an untimed pass first.
#include "bench/common/BaselineComparison.h"
#include "bench/common/GeneratedPlantBench.h"
#include "bench/common/HandWrittenQuery.h"
#include "bench/common/LatencyTimer.h"
#include "bench/common/OffscreenDisplay.h"
#include "bench/common/StandInDatabase.h"
#include "hostdb/standin/StandInSession.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SpeedButton.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/GradePesquisa.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString caixas =
    u"select rowid, numero_caixa, sequencial_produto produto, peso, data_producao "
    "from korva_pcp.lote_entrada"_s;

// The rows a 438-pixel grid shows at once.
constexpr int primeiraTela = 20;

std::vector<QString> amostraDeNumeros(int quantas)
{
    korva::db::Query query;
    query.setDatabaseName(StandInDatabase::alias());
    // Numbers of one box only: a number labelled again finds two rows and is not accepted. And
    // numbers without a factory code after them, whose tens are ten boxes.
    query.setSql(u"select numero_caixa from korva_pcp.lote_entrada "
                 "where length(numero_caixa) = 9 group by numero_caixa having count(*) = 1"_s);
    query.open();
    std::vector<QString> todos;
    for (; !query.eof(); query.next())
        todos.push_back(query.field(0).asString());
    std::vector<QString> escolhidos;
    const std::size_t passo = std::max<std::size_t>(1, todos.size() / std::size_t(quantas));
    for (std::size_t i = 0; i < todos.size() && escolhidos.size() < std::size_t(quantas);
         i += passo)
        escolhidos.push_back(todos[i]);
    return escolhidos;
}

// Opens the dialog and runs the step once it is up, timed from the call of Open (when the step
// says so) or from inside the step; the step answers the dialog.
class Dialogo
{
public:
    using Passo =
        std::function<double(TF_PesquisaGlobal5 &dialogo, const QElapsedTimer &desdeOpen)>;

    Dialogo() : m_dialogo(korva::ui::Form::create<TF_PesquisaGlobal5>(nullptr)) {}
    ~Dialogo() { m_dialogo->dispose(); }
    Dialogo(const Dialogo &) = delete;
    Dialogo &operator=(const Dialogo &) = delete;

    double abrir(const Passo &passo, QVariant *resultado = nullptr)
    {
        double tempo = 0;
        QElapsedTimer desdeOpen;
        QTimer::singleShot(0, m_dialogo, [&] { tempo = passo(*m_dialogo, desdeOpen); });
        desdeOpen.start();
        const QVariant valor = m_dialogo->Open(caixas, 2, 2, 4, pgWordSearch, QString());
        if (resultado)
            *resultado = valor;
        return tempo;
    }

private:
    TF_PesquisaGlobal5 *m_dialogo;
};

double primeirasLinhas(TF_PesquisaGlobal5 &dialogo, const QElapsedTimer &desdeOpen)
{
    korva::db::QueryTableModel *modelo = dialogo.DBGrid1->modelo();
    while (modelo->rowCount() < primeiraTela && modelo->canFetchMore({}))
        QApplication::processEvents();
    const double tempo = double(desdeOpen.nsecsElapsed()) / 1e6;
    dialogo.B_Cancela->click();
    return tempo;
}

// Types the word with the operator on the box number, in the case mode the dialog is in.
void digita(TF_PesquisaGlobal5 &dialogo, const QString &operador, const QString &palavra)
{
    dialogo.ComboBox1->setCurrentIndex(dialogo.ComboBox1->findText(u"NUMERO_CAIXA"_s));
    dialogo.ComboBox2->setCurrentIndex(dialogo.ComboBox2->findText(operador));
    dialogo.Word_Search->setText(palavra);
}

double umaCaixa(TF_PesquisaGlobal5 &dialogo, const QString &numero)
{
    digita(dialogo, u"="_s, numero);
    const double tempo = LatencyTimer::millisecondsOf([&] { dialogo.B_Localiza->click(); });
    if (dialogo.modalResult() != korva::ui::mrOk)
        throw std::runtime_error("The box was not accepted: " + numero.toStdString());
    return tempo;
}

// Enter on the word until the grid has painted the rows of its first screen (or all it found).
double ateAsLinhasPintadas(TF_PesquisaGlobal5 &dialogo, const QString &operador,
                           const QString &palavra)
{
    digita(dialogo, operador, palavra);
    korva::db::QueryTableModel *modelo = dialogo.DBGrid1->modelo();
    const double tempo = LatencyTimer::millisecondsOf([&] {
        dialogo.B_Localiza->click();
        // The first batch comes from the event loop, once the grid has taken the new result.
        do
            QApplication::processEvents();
        while (modelo->rowCount() < primeiraTela && modelo->canFetchMore({}));
        dialogo.DBGrid1->viewport()->repaint();
    });
    if (dialogo.modalResult() == korva::ui::mrOk || modelo->rowCount() < 2)
        throw std::runtime_error("The search did not show several rows: " + palavra.toStdString());
    dialogo.B_Cancela->click();
    return tempo;
}

// Plain SQLite over the same table, with its own upper() and LIKE: what the stand-in's
// case-folding search costs at the least without an index.
class SqliteSimples
{
public:
    explicit SqliteSimples(hostdb::StandInSession &sessao)
        : m_igual(sessao.handle(), colunas + u"where upper(numero_caixa) = :v"_s, u":v"_s),
          m_como(sessao.handle(), colunas + u"where upper(numero_caixa) like :v"_s, u":v"_s)
    {
    }

    void igual(const QString &numero) { m_igual.run(numero.toUpper()); }
    void como(const QString &padrao) { m_como.run(padrao.toUpper()); }

private:
    inline static const QString colunas =
        u"select rowid, numero_caixa, sequencial_produto, peso, data_producao "
        "from korva_pcp__lote_entrada "_s;

    HandWrittenQuery m_igual;
    HandWrittenQuery m_como;
};

// The caller's statement alone, opened and read to the same rows.
class Nua
{
public:
    Nua()
    {
        m_todas.setDatabaseName(StandInDatabase::alias());
        m_todas.setSql(caixas);
    }

    void primeirasLinhas()
    {
        m_todas.close();
        m_todas.open();
        m_todas.moveTo(primeiraTela - 1);
    }

private:
    korva::db::Query m_todas;
};

} // namespace

int main(int argc, char **argv)
{
    OffscreenDisplay::useUnlessChosen();
    QApplication app(argc, argv);
    korva::ui::installFontSubstitutions();
    GeneratedPlantBench plant(app, {u"runs"_s, u"Runs timed."_s, u"count"_s, u"1000"_s}, 1000000);
    plant.open();
    const std::vector<QString> numeros = amostraDeNumeros(plant.timedRuns());
    const int runs = int(numeros.size());
    const auto sessao = hostdb::StandInSession::open(plant.path(), plant.credentials().user,
                                                     plant.credentials().password);
    SqliteSimples simples(*sessao);
    // A box number less its last digit: the ten boxes of a tens; five digits from inside one.
    const auto inicio = [&](int i) { return numeros.at(std::size_t(i)).chopped(1); };
    const auto trecho = [&](int i) { return numeros.at(std::size_t(i)).mid(3, 5); };

    Dialogo dialogo;
    Nua nua;
    std::vector<LatencySample> amostras(8);
    const std::vector<std::function<double(int)>> trabalhos = {
        [&](int) { return LatencyTimer::millisecondsOf([&] { nua.primeirasLinhas(); }); },
        [&](int) { return dialogo.abrir(primeirasLinhas); },
        [&](int i) {
            return LatencyTimer::millisecondsOf([&] { simples.igual(numeros.at(std::size_t(i))); });
        },
        [&](int i) {
            return dialogo.abrir([&](TF_PesquisaGlobal5 &d, const QElapsedTimer &) {
                return umaCaixa(d, numeros.at(std::size_t(i)));
            });
        },
        [&](int i) {
            return LatencyTimer::millisecondsOf([&] { simples.como(inicio(i) + u'%'); });
        },
        [&](int i) {
            return dialogo.abrir([&](TF_PesquisaGlobal5 &d, const QElapsedTimer &) {
                return ateAsLinhasPintadas(d, u"Iniciado"_s, inicio(i));
            });
        },
        [&](int i) {
            return LatencyTimer::millisecondsOf([&] { simples.como(u'%' + trecho(i) + u'%'); });
        },
        [&](int i) {
            return dialogo.abrir([&](TF_PesquisaGlobal5 &d, const QElapsedTimer &) {
                return ateAsLinhasPintadas(d, u"Contendo"_s, trecho(i));
            });
        },
    };
    for (int i = 0; i < std::min(runs, 20); ++i) {
        for (const auto &trabalho : trabalhos)
            trabalho(i);
    }
    for (int i = 0; i < runs; ++i) {
        for (std::size_t t = 0; t < trabalhos.size(); ++t)
            amostras[t].add(trabalhos[t](i));
    }

    std::printf("%lld boxes, %d runs of each; an untimed pass first; dialog in upper-case mode\n",
                qlonglong(plant.boxCount()), runs);
    const auto compara = [&](std::size_t base, const QString &nomeBase, const QString &nome) {
        const BaselineComparison comparacao(amostras[base], 44);
        comparacao.printBaseline(nomeBase);
        comparacao.print(nome, amostras[base + 1]);
    };
    compara(0, u"bare statement, first 20 rows"_s, u"dialog: Open to the grid's first rows"_s);
    compara(2, u"plain SQLite: upper(numero_caixa) = number"_s,
            u"dialog: = number, Enter to the accepted box"_s);
    compara(4, u"plain SQLite: upper(...) like 'tens%'"_s,
            u"dialog: Iniciado tens, Enter to painted rows"_s);
    compara(6, u"plain SQLite: upper(...) like '%5 digits%'"_s,
            u"dialog: Contendo 5 digits, Enter to painted"_s);
    return 0;
}
