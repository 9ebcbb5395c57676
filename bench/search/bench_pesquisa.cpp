// The grid generation's search dialog over every box of a generated plant. "first rows": Open
// until the grid holds the rows of its first screen, next to the caller's bare statement opened
// and read as far through the same data-access layer. "one box": Enter on a box number with "="
// and the exact case mode until the dialog has accepted it, next to the bare statement filtered
// by that number. Prints median and p99 and their ratios to the baselines; the work takes turns
// after an untimed pass.
#include "bench/common/BaselineComparison.h"
#include "bench/common/GeneratedPlantBench.h"
#include "bench/common/LatencyTimer.h"
#include "bench/common/OffscreenDisplay.h"
#include "bench/common/StandInDatabase.h"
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
    // Numbers of one box only: a number labelled again finds two rows and is not accepted.
    query.setSql(u"select numero_caixa from korva_pcp.lote_entrada group by numero_caixa "
                 "having count(*) = 1"_s);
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

double umaCaixa(TF_PesquisaGlobal5 &dialogo, const QString &numero)
{
    dialogo.ComboBox1->setCurrentIndex(dialogo.ComboBox1->findText(u"NUMERO_CAIXA"_s));
    dialogo.ComboBox2->setCurrentIndex(dialogo.ComboBox2->findText(u"="_s));
    dialogo.RadioIdentico->setChecked(true);
    dialogo.Word_Search->setText(numero);
    const double tempo = LatencyTimer::millisecondsOf([&] { dialogo.B_Localiza->click(); });
    if (dialogo.modalResult() != korva::ui::mrOk)
        throw std::runtime_error("The box was not accepted: " + numero.toStdString());
    return tempo;
}

// The caller's statement alone, opened and read to the same rows.
class Nua
{
public:
    Nua()
    {
        m_todas.setDatabaseName(StandInDatabase::alias());
        m_todas.setSql(caixas);
        m_uma.setDatabaseName(StandInDatabase::alias());
        m_uma.setSql(caixas + u" where numero_caixa = :numero"_s);
    }

    void primeirasLinhas()
    {
        m_todas.close();
        m_todas.open();
        m_todas.moveTo(primeiraTela - 1);
    }

    void umaCaixa(const QString &numero)
    {
        m_uma.close();
        m_uma.paramByName(u"numero"_s).setAsString(numero);
        m_uma.open();
        m_uma.moveTo(1);
    }

private:
    korva::db::Query m_todas;
    korva::db::Query m_uma;
};

} // namespace

int main(int argc, char **argv)
{
    OffscreenDisplay::useUnlessChosen();
    QApplication app(argc, argv);
    korva::ui::installFontSubstitutions();
    GeneratedPlantBench plant(app, {u"runs"_s, u"Runs timed."_s, u"count"_s, u"200"_s});
    plant.open();
    const std::vector<QString> numeros = amostraDeNumeros(plant.timedRuns());
    const int runs = int(numeros.size());

    Dialogo dialogo;
    Nua nua;
    const std::vector<LatencyTimer::IndexedWork> works = {
        [&](int) { nua.primeirasLinhas(); },
        [&](int) { dialogo.abrir(primeirasLinhas); },
        [&](int i) { nua.umaCaixa(numeros.at(std::size_t(i))); },
        [&](int i) {
            dialogo.abrir([&](TF_PesquisaGlobal5 &d, const QElapsedTimer &) {
                return umaCaixa(d, numeros.at(std::size_t(i)));
            });
        },
    };
    LatencyTimer::warm(runs, works);
    // The dialog's own clock: from Open to the first screen, from Enter to the accepted box.
    LatencySample nuaPrimeiras;
    LatencySample dialogoPrimeiras;
    LatencySample nuaUma;
    LatencySample dialogoUma;
    for (int i = 0; i < runs; ++i) {
        nuaPrimeiras.add(LatencyTimer::millisecondsOf([&] { nua.primeirasLinhas(); }));
        dialogoPrimeiras.add(dialogo.abrir(primeirasLinhas));
        nuaUma.add(LatencyTimer::millisecondsOf([&] { nua.umaCaixa(numeros.at(std::size_t(i))); }));
        dialogoUma.add(dialogo.abrir([&](TF_PesquisaGlobal5 &d, const QElapsedTimer &) {
            return umaCaixa(d, numeros.at(std::size_t(i)));
        }));
    }

    std::printf("%lld boxes, %d runs; an untimed pass first\n", qlonglong(plant.boxCount()), runs);
    const BaselineComparison todas(nuaPrimeiras, 40);
    todas.printBaseline(u"bare statement, first 20 rows"_s);
    todas.print(u"dialog: Open to the grid's first rows"_s, dialogoPrimeiras);
    const BaselineComparison uma(nuaUma, 40);
    uma.printBaseline(u"bare statement, one box (2 rows asked)"_s);
    uma.print(u"dialog: Enter to the accepted box"_s, dialogoUma);
    return 0;
}
