#include "platform/db/Query.h"
#include "platform/i18n/GridLocalizer.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/SpeedButton.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "search/GradePesquisa.h"
#include "search/GradeRelatorio.h"
#include "search/ModeloMarcacao.h"
#include "search/TitulosFiltraveis.h"
#include "tests/search/SearchPlant.h"
#include "tests/support/DisplayCapture.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/StepFailures.h"
#include "tests/support/XInput.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;
using korva::test::StepFailures;
namespace xinput = korva::test::xinput;

namespace {

// The grid texts of the translation file the demo host ships beside the programs, in its second
// language, as the data module takes them.
void loadPortugueseGridTexts(korva::i18n::GridLocalizer &textos)
{
    textos.loadFromFile(
        QDir(QCoreApplication::applicationDirPath()).filePath(u"traducaodevexpress.ini"_s));
    textos.setLanguageIndex(1);
    textos.setActive(true);
}

bool gridHasSettled(const QAbstractItemView *grade)
{
    return !grade->model()->canFetchMore({}) && grade->model()->rowCount() > 0;
}

} // namespace

// The search dialogs as the X server shows them, driven by the X server's keyboard and mouse.
class SearchDialogsDisplayTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { KORVA_XINPUT(parkPointer()); }

    void theFirstGenerationFindsByWordAndOkReturnsTheRow();
    void theSecondGenerationSearchesOnEnterAndAcceptsOnTheNext();
    void theGridGenerationEnablesLocalizarAsAWordIsTyped();
    void aClickTicksARowOfTheMultiSelectGrid();
    void anEmptyGridAndItsMenuSpeakTheModulesLanguage();
    void theHeaderFilterLeavesItsRowsAndSelectAllTicksOnlyThem();

private:
    std::unique_ptr<SearchPlant> m_banco;
};

void SearchDialogsDisplayTest::initTestCase()
{
    KORVA_REQUIRE_DISPLAY();
    m_banco = std::make_unique<SearchPlant>();
}

void SearchDialogsDisplayTest::theFirstGenerationFindsByWordAndOkReturnsTheRow()
{
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal>(nullptr);
    StepFailures falhas;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal"_s), [&](QWidget *janela) {
        falhas.waitFor([&] { return gridHasSettled(dialogo->DBGrid1); }, u"no rows"_s);
        falhas.note(korva::test::displayMismatch(janela, u"pesquisa1"_s));
        falhas.note(xinput::type(u"bovin"_s));
        falhas.note(xinput::keys({u"Return"_s}));
        falhas.waitFor([&] { return dialogo->DBGrid1->model()->rowCount() == 4; },
                       u"the search did not find the four products"_s);
        falhas.note(xinput::parkPointer());
        falhas.note(korva::test::displayMismatch(janela, u"pesquisa1-busca"_s));
        falhas.note(xinput::click(dialogo->B_OK));
        falhas.finished = true;
    });
    dialogo->Query->setSql(u"select codigo_produto codigo, descricao from korva_ven.produto "
                           "where upper(descricao) like :WordSearch order by 1"_s);
    dialogo->WordSearch = true;
    dialogo->ResultField = 1;
    const QVariant resultado = dialogo->Open();
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.finished);
    QVERIFY2(falhas.first.isEmpty(), qPrintable(falhas.first));
    QCOMPARE(resultado.toInt(), 10101);
}

void SearchDialogsDisplayTest::theSecondGenerationSearchesOnEnterAndAcceptsOnTheNext()
{
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal2>(nullptr);
    StepFailures falhas;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal2"_s), [&](QWidget *janela) {
        falhas.waitFor([&] { return gridHasSettled(dialogo->DBGrid1); }, u"no rows"_s);
        falhas.note(korva::test::displayMismatch(janela, u"pesquisa2"_s));
        falhas.note(xinput::type(u"alcatra"_s));
        falhas.note(xinput::keys({u"Return"_s}));
        falhas.waitFor([&] { return dialogo->DBGrid1->hasFocus(); },
                       u"Enter in the search panel left the focus there"_s);
        falhas.note(korva::test::displayMismatch(janela, u"pesquisa2-busca"_s));
        falhas.note(xinput::keys({u"Return"_s}));
        falhas.finished = true;
    });
    const QVariant resultado = dialogo->Open(SearchPlant::products(), 1, 2, 1, pgWordSearch);
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.finished);
    QVERIFY2(falhas.first.isEmpty(), qPrintable(falhas.first));
    QCOMPARE(resultado.toInt(), 10103);
}

void SearchDialogsDisplayTest::theGridGenerationEnablesLocalizarAsAWordIsTyped()
{
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal5>(nullptr);
    StepFailures falhas;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal5"_s), [&](QWidget *janela) {
        falhas.waitFor([&] { return gridHasSettled(dialogo->DBGrid1); }, u"no rows"_s);
        falhas.note(korva::test::displayMismatch(janela, u"pesquisa5"_s));
        falhas.note(xinput::type(u"picanha"_s));
        falhas.waitFor([&] { return dialogo->B_Localiza->isEnabled(); },
                       u"typing did not enable Localizar"_s);
        falhas.note(korva::test::displayMismatch(janela, u"pesquisa5-palavra"_s));
        falhas.note(xinput::click(dialogo->B_Localiza));
        falhas.finished = true;
    });
    const QVariant resultado =
        dialogo->Open(u"select rowid, codigo_produto codigo, descricao from korva_ven.produto"_s, 2,
                      3, 1, pgWordSearch, u"CODIGO"_s);
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.finished);
    QVERIFY2(falhas.first.isEmpty(), qPrintable(falhas.first));
    QCOMPARE(resultado.toInt(), 10101);
}

void SearchDialogsDisplayTest::aClickTicksARowOfTheMultiSelectGrid()
{
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal5Report>(nullptr);
    StepFailures falhas;
    ModalAnswer resposta(
        ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s), [&](QWidget *janela) {
            GradeRelatorio *grade = dialogo->cxGrid1;
            falhas.waitFor([&] { return gridHasSettled(grade); }, u"no rows"_s);
            falhas.note(xinput::click(dialogo->chkInativos));
            falhas.waitFor([&] { return grade->model()->rowCount() == 5; },
                           u"Inativos did not add the inactive rows"_s);
            const QRect celula = grade->visualRect(grade->model()->index(3, 0));
            falhas.note(xinput::click(grade->viewport(), celula.center()));
            falhas.waitFor([&] { return grade->marcacao()->marcado(3); },
                           u"the click did not tick the row"_s);
            falhas.note(xinput::parkPointer());
            falhas.note(korva::test::displayMismatch(janela, u"pesquisa5report"_s));
            falhas.note(xinput::click(dialogo->B_OK));
            falhas.finished = true;
        });
    dialogo->parametrosPesquisa.Sql = SearchPlant::warehouses(true);
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::unique_ptr<QStringList> lista = dialogo->Open();
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.finished);
    QVERIFY2(falhas.first.isEmpty(), qPrintable(falhas.first));
    QVERIFY(lista);
    QCOMPARE(*lista, QStringList{u"104"_s});
}

// The grid's empty text in Portuguese, and the keys of the context menu in the module's language.
void SearchDialogsDisplayTest::anEmptyGridAndItsMenuSpeakTheModulesLanguage()
{
    korva::i18n::GridLocalizer textosDaGrade;
    loadPortugueseGridTexts(textosDaGrade);
    korva::i18n::LanguageDispatcher idiomas;
    idiomas.setLanguages({u"Portuguese"_s, u"Spanish"_s, u"English"_s});
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal5Report>(nullptr);
    StepFailures falhas;
    QStringList itens;
    ModalAnswer resposta(
        ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s), [&](QWidget *janela) {
            GradeRelatorio *grade = dialogo->cxGrid1;
            falhas.waitFor([&] { return gridHasSettled(grade); }, u"no rows"_s);
            falhas.note(xinput::type(u"xyz"_s));
            falhas.note(xinput::keys({u"Return"_s}));
            falhas.waitFor([&] { return grade->model()->rowCount() == 0; },
                           u"the search for xyz found rows"_s);
            falhas.note(xinput::parkPointer());
            falhas.note(korva::test::displayMismatch(janela, u"pesquisa5report-vazia"_s));
            falhas.note(xinput::click(grade->viewport(), grade->viewport()->rect().center(),
                                      Qt::RightButton));
            falhas.waitFor([] { return QApplication::activePopupWidget() != nullptr; },
                           u"the right click opened no menu"_s);
            if (QWidget *menu = QApplication::activePopupWidget()) {
                for (const QAction *item : menu->actions())
                    itens << item->text();
                falhas.note(xinput::parkPointer());
                falhas.note(
                    korva::test::displayMismatch(janela, u"pesquisa5report-menu"_s, {menu}));
                falhas.note(xinput::keys({u"Escape"_s}));
                falhas.waitFor([] { return QApplication::activePopupWidget() == nullptr; },
                               u"Esc left the menu open"_s);
            }
            falhas.note(xinput::click(dialogo->B_Cancela));
            falhas.finished = true;
        });
    dialogo->parametrosPesquisa.Sql = SearchPlant::warehouses(true);
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogo->Word_Search->clear();
    dialogo->Open();
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.finished);
    QVERIFY2(falhas.first.isEmpty(), qPrintable(falhas.first));
    QCOMPARE(korva::ui::GridView::noDataText(), u"<Nenhum dado para exibir>"_s);
    QCOMPARE(itens,
             (QStringList{u"&Localizar\tF3"_s, QString(), u"OK\tEnter"_s, u"Cancela\tEsc"_s}));
}

// The header filter of the multi-select grid, opened and picked with the X server's mouse, in
// the Portuguese texts the demo host ships; select all then marks only the rows it leaves.
void SearchDialogsDisplayTest::theHeaderFilterLeavesItsRowsAndSelectAllTicksOnlyThem()
{
    korva::i18n::GridLocalizer textosDaGrade;
    loadPortugueseGridTexts(textosDaGrade);
    auto *dialogo = korva::ui::Form::create<TF_PesquisaGlobal5Report>(nullptr);
    StepFailures falhas;
    QStringList entradas;
    ModalAnswer resposta(
        ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s), [&](QWidget *janela) {
            GradeRelatorio *grade = dialogo->cxGrid1;
            TitulosFiltraveis *titulos = grade->titulos();
            falhas.waitFor([&] { return gridHasSettled(grade); }, u"no rows"_s);
            falhas.note(xinput::click(titulos->viewport(), titulos->botaoDoFiltro(3).center()));
            falhas.waitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
                           u"the header's button opened no list"_s);
            auto *lista = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QAction *norte = nullptr;
            for (QAction *item : lista ? lista->actions() : QList<QAction *>()) {
                entradas << item->text();
                if (item->text() == u"Norte"_s)
                    norte = item;
            }
            if (!norte) {
                falhas.note(u"the list has no Norte: "_s + entradas.join(u", "_s));
                if (lista)
                    lista->close();
                falhas.finished = true;
                return;
            }
            falhas.note(xinput::parkPointer());
            falhas.note(korva::test::displayMismatch(janela, u"pesquisa5report-filtro"_s, {lista}));
            falhas.note(xinput::click(lista, lista->actionGeometry(norte).center()));
            falhas.waitFor([&] { return grade->model()->rowCount() == 2; },
                           u"Norte did not leave the two rows of the north wing"_s);
            falhas.note(xinput::click(dialogo->b_SelecionarTodos));
            falhas.waitFor([&] { return grade->marcacao()->marcado(1); },
                           u"select all did not tick the rows shown"_s);
            falhas.note(xinput::parkPointer());
            falhas.note(korva::test::displayMismatch(janela, u"pesquisa5report-filtrada"_s));
            falhas.note(xinput::click(dialogo->B_OK));
            falhas.finished = true;
        });
    dialogo->parametrosPesquisa.Sql = SearchPlant::warehousesByWing();
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogo->Word_Search->clear();
    const std::unique_ptr<QStringList> lista = dialogo->Open();
    dialogo->dispose();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.finished);
    QVERIFY2(falhas.first.isEmpty(), qPrintable(falhas.first));
    QCOMPARE(entradas, (QStringList{u"(Todos)"_s, u"(Vazios)"_s, u"(Não vazios)"_s, QString(),
                                    u"Norte"_s, u"Sul"_s}));
    QVERIFY(lista);
    QCOMPARE(*lista, (QStringList{u"101"_s, u"102"_s}));
}

KORVA_DISPLAY_TEST_MAIN(SearchDialogsDisplayTest)
#include "tst_pesquisas.moc"
