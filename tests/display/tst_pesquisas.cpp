#include "platform/db/Query.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/SpeedButton.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "search/GradePesquisa.h"
#include "search/GradeRelatorio.h"
#include "search/ModeloMarcacao.h"
#include "tests/search/BancoPesquisa.h"
#include "tests/support/DisplayCapture.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/XInput.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;
namespace xinput = korva::test::xinput;

namespace {

// Keeps the first failure of the steps run inside a modal window, for the test to report.
struct Falhas
{
    QString primeira;
    bool terminou = false;

    void anotar(const QString &falha)
    {
        if (primeira.isEmpty())
            primeira = falha;
    }
    void esperar(const std::function<bool()> &condicao, const QString &senao)
    {
        if (!QTest::qWaitFor(condicao, 5000))
            anotar(senao);
    }
};

bool gradeAssentou(const QAbstractItemView *grade)
{
    return !grade->model()->canFetchMore({}) && grade->model()->rowCount() > 0;
}

} // namespace

// The search dialogs as the X server shows them, driven by the X server's keyboard and mouse.
class TestPesquisasNaTela final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { KORVA_XINPUT(parkPointer()); }

    void primeiraGeracao();
    void segundaGeracao();
    void geracaoDaGrade();
    void selecaoMultipla();

private:
    std::unique_ptr<BancoPesquisa> m_banco;
};

void TestPesquisasNaTela::initTestCase()
{
    KORVA_REQUIRE_DISPLAY();
    m_banco = std::make_unique<BancoPesquisa>();
}

void TestPesquisasNaTela::primeiraGeracao()
{
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal>(nullptr);
    Falhas falhas;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal"_s), [&](QWidget *janela) {
        falhas.esperar([&] { return gradeAssentou(dialogo->DBGrid1); }, u"no rows"_s);
        falhas.anotar(korva::test::displayMismatch(janela, u"pesquisa1"_s));
        falhas.anotar(xinput::type(u"bovin"_s));
        falhas.anotar(xinput::keys({u"Return"_s}));
        falhas.esperar([&] { return dialogo->DBGrid1->model()->rowCount() == 4; },
                       u"the search did not find the four products"_s);
        falhas.anotar(xinput::parkPointer());
        falhas.anotar(korva::test::displayMismatch(janela, u"pesquisa1-busca"_s));
        falhas.anotar(xinput::click(dialogo->B_OK));
        falhas.terminou = true;
    });
    dialogo->Query->setSql(u"select codigo_produto codigo, descricao from korva_ven.produto "
                           "where upper(descricao) like :WordSearch order by 1"_s);
    dialogo->WordSearch = true;
    dialogo->ResultField = 1;
    const QVariant resultado = dialogo->Open();
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.terminou);
    QVERIFY2(falhas.primeira.isEmpty(), qPrintable(falhas.primeira));
    QCOMPARE(resultado.toInt(), 10101);
}

void TestPesquisasNaTela::segundaGeracao()
{
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal2>(nullptr);
    Falhas falhas;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal2"_s), [&](QWidget *janela) {
        falhas.esperar([&] { return gradeAssentou(dialogo->DBGrid1); }, u"no rows"_s);
        falhas.anotar(korva::test::displayMismatch(janela, u"pesquisa2"_s));
        falhas.anotar(xinput::type(u"alcatra"_s));
        falhas.anotar(xinput::keys({u"Return"_s}));
        falhas.esperar([&] { return dialogo->DBGrid1->hasFocus(); },
                       u"Enter in the search panel left the focus there"_s);
        falhas.anotar(korva::test::displayMismatch(janela, u"pesquisa2-busca"_s));
        falhas.anotar(xinput::keys({u"Return"_s}));
        falhas.terminou = true;
    });
    const QVariant resultado = dialogo->Open(BancoPesquisa::produtos(), 1, 2, 1, pgWordSearch);
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.terminou);
    QVERIFY2(falhas.primeira.isEmpty(), qPrintable(falhas.primeira));
    QCOMPARE(resultado.toInt(), 10103);
}

void TestPesquisasNaTela::geracaoDaGrade()
{
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal5>(nullptr);
    Falhas falhas;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal5"_s), [&](QWidget *janela) {
        falhas.esperar([&] { return gradeAssentou(dialogo->DBGrid1); }, u"no rows"_s);
        falhas.anotar(korva::test::displayMismatch(janela, u"pesquisa5"_s));
        falhas.anotar(xinput::type(u"picanha"_s));
        falhas.esperar([&] { return dialogo->B_Localiza->isEnabled(); },
                       u"typing did not enable Localizar"_s);
        falhas.anotar(korva::test::displayMismatch(janela, u"pesquisa5-palavra"_s));
        falhas.anotar(xinput::click(dialogo->B_Localiza));
        falhas.terminou = true;
    });
    const QVariant resultado =
        dialogo->Open(u"select rowid, codigo_produto codigo, descricao from korva_ven.produto"_s, 2,
                      3, 1, pgWordSearch, u"CODIGO"_s);
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.terminou);
    QVERIFY2(falhas.primeira.isEmpty(), qPrintable(falhas.primeira));
    QCOMPARE(resultado.toInt(), 10101);
}

void TestPesquisasNaTela::selecaoMultipla()
{
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal5Report>(nullptr);
    Falhas falhas;
    ModalAnswer resposta(
        ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s), [&](QWidget *janela) {
            GradeRelatorio *grade = dialogo->cxGrid1;
            falhas.esperar([&] { return gradeAssentou(grade); }, u"no rows"_s);
            falhas.anotar(xinput::click(dialogo->chkInativos));
            falhas.esperar([&] { return grade->model()->rowCount() == 5; },
                           u"Inativos did not add the inactive rows"_s);
            const QRect celula = grade->visualRect(grade->model()->index(3, 0));
            falhas.anotar(xinput::click(grade->viewport(), celula.center()));
            falhas.esperar([&] { return grade->marcacao()->marcado(3); },
                           u"the click did not tick the row"_s);
            falhas.anotar(xinput::parkPointer());
            falhas.anotar(korva::test::displayMismatch(janela, u"pesquisa5report"_s));
            falhas.anotar(xinput::click(dialogo->B_OK));
            falhas.terminou = true;
        });
    dialogo->parametrosPesquisa.Sql = BancoPesquisa::almoxarifados(true);
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::unique_ptr<QStringList> lista = dialogo->Open();
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.terminou);
    QVERIFY2(falhas.primeira.isEmpty(), qPrintable(falhas.primeira));
    QVERIFY(lista);
    QCOMPARE(*lista, QStringList{u"104"_s});
}

KORVA_DISPLAY_TEST_MAIN(TestPesquisasNaTela)
#include "tst_pesquisas.moc"
