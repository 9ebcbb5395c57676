#include "platform/db/Query.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "search/GradeRelatorio.h"
#include "search/ModeloMarcacao.h"
#include "search/TitulosFiltraveis.h"
#include "tests/labels/GridText.h"
#include "tests/search/SearchPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

using Passo = std::function<void(TF_PesquisaGlobal5Report *)>;

// The codes of the rows the grid shows, in display order.
QStringList shownCodes(const GradeRelatorio *grade)
{
    const bool assentou =
        QTest::qWaitFor([grade] { return !grade->model()->canFetchMore({}); }, 2000);
    QStringList codigos;
    for (int linha = 0; assentou && linha < grade->model()->rowCount(); ++linha)
        codigos << grade->model()->index(linha, 1).data().toString();
    return codigos;
}

// Ticks the check box of a row as a person clicks it.
void clickTick(GradeRelatorio *grade, int linhaExibida)
{
    shownCodes(grade);
    const QRect celula = grade->visualRect(grade->model()->index(linhaExibida, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
}

// Opens the filter of a column by its header's drop-down button and clicks an entry; notes the
// entries it offered. False when no list opened or the entry was not in it.
bool filterByHeader(GradeRelatorio *grade, int coluna, const QString &entrada,
                    QStringList &oferecidas)
{
    TitulosFiltraveis *titulos = grade->titulos();
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      titulos->botaoDoFiltro(coluna).center());
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }))
        return false;
    auto *lista = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *escolhida = nullptr;
    oferecidas.clear();
    for (QAction *item : lista->actions()) {
        if (item->isSeparator())
            continue;
        oferecidas << item->text();
        if (item->text() == entrada)
            escolhida = item;
    }
    if (!escolhida) {
        lista->close();
        return false;
    }
    QTest::mouseClick(lista, Qt::LeftButton, {}, lista->actionGeometry(escolhida).center());
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
}

void clickTitle(GradeRelatorio *grade, int coluna)
{
    QHeaderView *titulos = grade->horizontalHeader();
    const int x = titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2;
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
}

} // namespace

class PesquisaGlobal5ReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void returnedListByWayOut_data();
    void returnedListByWayOut();
    void markButtonsReachRowsBeyondTheFirstFetch_data();
    void markButtonsReachRowsBeyondTheFirstFetch();
    void activeFlagNamedByTheCaller_data();
    void activeFlagNamedByTheCaller();
    void headerFilterHidesRowsTheMarkButtonsLeaveAlone_data();
    void headerFilterHidesRowsTheMarkButtonsLeaveAlone();
    void headerFilterListsTheValuesOfTheRowsLeft();
    void activeAndInactiveBoxesFilterTheRows_data();
    void activeAndInactiveBoxesFilterTheRows();
    void neitherBoxCheckedIsRefused();
    void hiddenBoxesOfferOnlyActiveRows();
    void marksStayLocalAndGoWithANewSearch();
    void columnsAndFieldListFollowTheQuery_data();
    void columnsAndFieldListFollowTheQuery();
    void inactiveRowsAreRedAndTheSelectedRowWhiteOnBlue();
    void tickOnTheSelectedRowIsDark();
    void preparationFailureReturnsNullQuietly();
    void openingSearchErrorGoesToTheHandler();

private:
    std::unique_ptr<QStringList> abre(const Passo &passo, bool multipla, int resultField = 1);

    std::unique_ptr<SearchPlant> m_banco;
    TF_PesquisaGlobal5Report *m_dialogo = nullptr;
};

void PesquisaGlobal5ReportTest::initTestCase()
{
    m_banco = std::make_unique<SearchPlant>();
}

void PesquisaGlobal5ReportTest::init()
{
    m_dialogo = korva::ui::Form::create<TF_PesquisaGlobal5Report>(nullptr);
}

void PesquisaGlobal5ReportTest::cleanup()
{
    m_dialogo->dispose();
    m_dialogo = nullptr;
}

std::unique_ptr<QStringList> PesquisaGlobal5ReportTest::abre(const Passo &passo, bool multipla,
                                                             int resultField)
{
    m_dialogo->parametrosPesquisa.Sql = SearchPlant::warehouses(multipla);
    m_dialogo->parametrosPesquisa.utilizaMultiplasSelecao = multipla;
    m_dialogo->parametrosPesquisa.ResultField = resultField;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s),
                         [passo](QWidget *janela) {
                             auto *dialogo = static_cast<TF_PesquisaGlobal5Report *>(janela);
                             shownCodes(dialogo->cxGrid1);
                             passo(dialogo);
                         });
    std::unique_ptr<QStringList> lista = m_dialogo->Open();
    if (!resposta.ok())
        qWarning("%s", qPrintable(resposta.failure()));
    return lista;
}

void PesquisaGlobal5ReportTest::returnedListByWayOut_data()
{
    QTest::addColumn<bool>("multipla");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QVariant>("lista");
    const QVariant nula;
    QTest::newRow("cancel") << true << u"cancela"_s << nula;
    QTest::newRow("Esc") << true << u"esc"_s << nula;
    QTest::newRow("closing the window") << false << u"fecha"_s << nula;
    QTest::newRow("multiple, no mark, several rows: empty list")
        << true << u"ok"_s << QVariant(QStringList());
    QTest::newRow("multiple, two rows ticked")
        << true << u"marca 0 marca 2 ok"_s << QVariant(QStringList{u"101"_s, u"103"_s});
    QTest::newRow("multiple, exactly one row: all its fields, marked or not")
        << true << u"busca expedi ok"_s
        << QVariant(QStringList{u"0"_s, u"103"_s, u"Expedição"_s, u"1"_s});
    QTest::newRow("single: every field of the current row")
        << false << u"desce ok"_s
        << QVariant(QStringList{u"102"_s, u"Túnel de Congelamento"_s, u"1"_s});
    QTest::newRow("double-click adds the row to the marked ones")
        << true << u"marca 0 duplo 1"_s << QVariant(QStringList{u"101"_s, u"102"_s});
    QTest::newRow("select all in display order, sorted by a header")
        << true << u"titulo todos ok"_s << QVariant(QStringList{u"101"_s, u"102"_s, u"103"_s});
    QTest::newRow("invert after one mark")
        << true << u"marca 1 inverte ok"_s << QVariant(QStringList{u"101"_s, u"103"_s});
    QTest::newRow("clear all") << true << u"todos limpa ok"_s << QVariant(QStringList());
    QTest::newRow("multiple, two rows found: the window stays open for marking")
        << true << u"busca de marca 1 ok"_s << QVariant(QStringList{u"102"_s});
    QTest::newRow("single, OK on an empty result: one empty text per field")
        << false << u"busca xyz ok"_s << QVariant(QStringList{QString(), QString(), QString()});
}

void PesquisaGlobal5ReportTest::returnedListByWayOut()
{
    QFETCH(bool, multipla);
    QFETCH(QString, acao);
    QFETCH(QVariant, lista);
    const Passo passo = [acao](TF_PesquisaGlobal5Report *dialogo) {
        const QStringList palavras = acao.split(u' ');
        for (int i = 0; i < palavras.size(); ++i) {
            const QString &p = palavras.at(i);
            GradeRelatorio *grade = dialogo->cxGrid1;
            if (p == u"ok"_s)
                QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
            else if (p == u"cancela"_s)
                QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
            else if (p == u"esc"_s)
                QTest::keyClick(grade, Qt::Key_Escape);
            else if (p == u"fecha"_s)
                dialogo->close();
            else if (p == u"marca"_s)
                clickTick(grade, palavras.at(++i).toInt());
            else if (p == u"desce"_s) {
                grade->setFocus();
                QTest::keyClick(grade, Qt::Key_Down);
            } else if (p == u"busca"_s) {
                QTest::keyClicks(dialogo->Word_Search, palavras.at(++i));
                QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
            } else if (p == u"duplo"_s) {
                const QPoint centro =
                    grade->visualRect(grade->model()->index(palavras.at(++i).toInt(), 2)).center();
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro);
                QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centro);
            } else if (p == u"titulo"_s) {
                clickTitle(grade, 2);
                clickTitle(grade, 2);
            } else if (p == u"todos"_s)
                QTest::mouseClick(dialogo->b_SelecionarTodos, Qt::LeftButton);
            else if (p == u"limpa"_s)
                QTest::mouseClick(dialogo->b_DesmarcarTodos, Qt::LeftButton);
            else if (p == u"inverte"_s)
                QTest::mouseClick(dialogo->b_InverterSelecao, Qt::LeftButton);
        }
    };
    m_dialogo->Word_Search->clear();
    const std::unique_ptr<QStringList> resultado = abre(passo, multipla);
    if (lista.isNull())
        QVERIFY(!resultado);
    else
        QCOMPARE((resultado ? *resultado : QStringList{u"(null)"_s}).join(u","_s),
                 lista.toStringList().join(u","_s));
    QCOMPARE(m_dialogo->parametrosPesquisa.Sql, QString());
    QVERIFY(!m_dialogo->parametrosPesquisa.utilizaMultiplasSelecao);
    QCOMPARE(m_dialogo->parametrosPesquisa.DefaultOperator.toInt(), 3);
}

void PesquisaGlobal5ReportTest::markButtonsReachRowsBeyondTheFirstFetch_data()
{
    QTest::addColumn<QString>("botoes");
    QTest::addColumn<int>("marcadas");
    QTest::newRow("select all") << u"b_SelecionarTodos"_s << SearchPlant::warehouseCombinations;
    QTest::newRow("invert after select all and one untick")
        << u"b_SelecionarTodos marca b_InverterSelecao"_s << 1;
    QTest::newRow("invert from none")
        << u"b_InverterSelecao"_s << SearchPlant::warehouseCombinations;
    QTest::newRow("clear after select all") << u"b_SelecionarTodos b_DesmarcarTodos"_s << 0;
}

void PesquisaGlobal5ReportTest::markButtonsReachRowsBeyondTheFirstFetch()
{
    QFETCH(QString, botoes);
    QFETCH(int, marcadas);
    int buscadasAntes = 0;
    m_dialogo->parametrosPesquisa.Sql = SearchPlant::combinedWarehouses();
    m_dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    ModalAnswer resposta(
        ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s), [&](QWidget *janela) {
            auto *dialogo = static_cast<TF_PesquisaGlobal5Report *>(janela);
            GradeRelatorio *grade = dialogo->cxGrid1;
            QVERIFY(QTest::qWaitFor([grade] { return grade->model()->rowCount() > 0; }));
            buscadasAntes = grade->model()->rowCount();
            for (const QString &botao : botoes.split(u' ')) {
                if (botao == u"marca"_s)
                    clickTick(grade, 0);
                else
                    QTest::mouseClick(dialogo->findChild<QWidget *>(botao), Qt::LeftButton);
            }
            QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
        });
    const std::unique_ptr<QStringList> lista = m_dialogo->Open();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY2(buscadasAntes < SearchPlant::warehouseCombinations,
             "the grid held every row before a button was clicked");
    QVERIFY(lista);
    QCOMPARE(lista->size(), marcadas);
    QCOMPARE(QSet<QString>(lista->cbegin(), lista->cend()).size(), marcadas);
}

void PesquisaGlobal5ReportTest::headerFilterHidesRowsTheMarkButtonsLeaveAlone_data()
{
    QTest::addColumn<QString>("passos");
    QTest::addColumn<QStringList>("mostradas");
    QTest::addColumn<QStringList>("marcadas");
    const QStringList todas{u"101"_s, u"102"_s, u"103"_s, u"104"_s, u"105"_s};
    QTest::newRow("one value, then select all")
        << u"filtro 3 Norte todos"_s << QStringList{u"101"_s, u"102"_s}
        << QStringList{u"101"_s, u"102"_s};
    QTest::newRow("blanks") << u"filtro 3 (Blanks) todos"_s << QStringList{u"103"_s}
                            << QStringList{u"103"_s};
    QTest::newRow("non-blanks, invert after a mark on a row it keeps")
        << u"marca 0 filtro 3 (NonBlanks) inverte"_s
        << QStringList{u"101"_s, u"102"_s, u"104"_s, u"105"_s}
        << QStringList{u"102"_s, u"104"_s, u"105"_s};
    QTest::newRow("two columns combined")
        << u"filtro 3 Sul filtro 1 105 todos"_s << QStringList{u"105"_s} << QStringList{u"105"_s};
    QTest::newRow("clear leaves the marks of hidden rows")
        << u"todos filtro 3 Norte limpa"_s << QStringList{u"101"_s, u"102"_s}
        << QStringList{u"103"_s, u"104"_s, u"105"_s};
    QTest::newRow("invert leaves the hidden rows unmarked")
        << u"filtro 3 Sul inverte"_s << QStringList{u"104"_s, u"105"_s}
        << QStringList{u"104"_s, u"105"_s};
    QTest::newRow("all rows again") << u"filtro 3 Norte filtro 3 (All) todos"_s << todas << todas;
    QTest::newRow("a new search drops the filters")
        << u"filtro 3 Norte filtro 1 101 busca todos"_s << todas << todas;
}

void PesquisaGlobal5ReportTest::headerFilterHidesRowsTheMarkButtonsLeaveAlone()
{
    QFETCH(QString, passos);
    QStringList mostradas;
    QString falha;
    QList<bool> titulosMarcados;
    m_dialogo->Word_Search->clear();
    m_dialogo->parametrosPesquisa.Sql = SearchPlant::warehousesByWing();
    m_dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    ModalAnswer resposta(
        ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s), [&](QWidget *janela) {
            auto *dialogo = static_cast<TF_PesquisaGlobal5Report *>(janela);
            GradeRelatorio *grade = dialogo->cxGrid1;
            shownCodes(grade);
            const QStringList palavras = passos.split(u' ');
            for (int i = 0; i < palavras.size(); ++i) {
                const QString &p = palavras.at(i);
                QStringList oferecidas;
                if (p == u"filtro"_s) {
                    const int coluna = palavras.at(++i).toInt();
                    const QString entrada = palavras.at(++i);
                    if (!filterByHeader(grade, coluna, entrada, oferecidas) && falha.isEmpty())
                        falha = entrada + u" not picked among "_s + oferecidas.join(u", "_s);
                } else if (p == u"marca"_s) {
                    clickTick(grade, palavras.at(++i).toInt());
                } else if (p == u"busca"_s) {
                    QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
                } else {
                    const QString botao = p == u"todos"_s   ? u"b_SelecionarTodos"_s
                                          : p == u"limpa"_s ? u"b_DesmarcarTodos"_s
                                                            : u"b_InverterSelecao"_s;
                    QTest::mouseClick(dialogo->findChild<QWidget *>(botao), Qt::LeftButton);
                }
            }
            mostradas = shownCodes(grade);
            for (int coluna = 1; coluna <= 3; ++coluna)
                titulosMarcados << grade->titulos()->filtrada(coluna);
            QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
        });
    const std::unique_ptr<QStringList> lista = m_dialogo->Open();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
    QTEST(mostradas, "mostradas");
    QVERIFY(lista);
    QTEST(*lista, "marcadas");
    // A header is marked exactly while its column is filtered.
    QCOMPARE(titulosMarcados.contains(true), mostradas.size() < 5);
}

void PesquisaGlobal5ReportTest::headerFilterListsTheValuesOfTheRowsLeft()
{
    QStringList daAla;
    QStringList dosNomes;
    QStringList dosNomesDepois;
    bool escolheu = false;
    m_dialogo->Word_Search->clear();
    m_dialogo->parametrosPesquisa.Sql = SearchPlant::warehousesByWing();
    m_dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s),
                         [&](QWidget *janela) {
                             auto *dialogo = static_cast<TF_PesquisaGlobal5Report *>(janela);
                             GradeRelatorio *grade = dialogo->cxGrid1;
                             shownCodes(grade);
                             filterByHeader(grade, 2, u"(none)"_s, dosNomes);
                             escolheu = filterByHeader(grade, 3, u"Norte"_s, daAla);
                             filterByHeader(grade, 2, u"(none)"_s, dosNomesDepois);
                             QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
                         });
    m_dialogo->Open();
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(escolheu);
    const QStringList fixas{u"(All)"_s, u"(Blanks)"_s, u"(NonBlanks)"_s};
    QCOMPARE(daAla, (fixas + QStringList{u"Norte"_s, u"Sul"_s}));
    QCOMPARE(dosNomes,
             (fixas + QStringList{u"Câmara de Resfriados"_s, u"Depósito Antigo"_s, u"Expedição"_s,
                                  u"Miúdos Congelados"_s, u"Túnel de Congelamento"_s}));
    QCOMPARE(dosNomesDepois,
             (fixas + QStringList{u"Câmara de Resfriados"_s, u"Túnel de Congelamento"_s}));
}

void PesquisaGlobal5ReportTest::activeFlagNamedByTheCaller_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("linhaFiltro");
    QTest::newRow("in upper case") << u"ATIVO"_s << u" AND ATIVO = 1 "_s;
    QTest::newRow("as a screen writes it in lower case") << u"ativo"_s << u" AND ativo = 1 "_s;
    QTest::newRow("none: taken from the query text") << QString() << u" AND ATIVO = 1 "_s;
}

void PesquisaGlobal5ReportTest::activeFlagNamedByTheCaller()
{
    QFETCH(QString, nome);
    QStringList codigos;
    QString ultimaLinha;
    m_dialogo->parametrosPesquisa.nomeCampoAtivo = nome;
    abre(
        [&](TF_PesquisaGlobal5Report *dialogo) {
            codigos = shownCodes(dialogo->cxGrid1);
            ultimaLinha = dialogo->Query->sql().constLast();
            QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
        },
        true);
    QCOMPARE(codigos, (QStringList{u"101"_s, u"102"_s, u"103"_s}));
    QTEST(ultimaLinha, "linhaFiltro");
}

void PesquisaGlobal5ReportTest::activeAndInactiveBoxesFilterTheRows_data()
{
    QTest::addColumn<QString>("clique");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("active only, as opened")
        << QString() << QStringList{u"101"_s, u"102"_s, u"103"_s};
    QTest::newRow("both") << u"chkInativos"_s
                          << QStringList{u"101"_s, u"102"_s, u"103"_s, u"104"_s, u"105"_s};
    QTest::newRow("inactive only") << u"chkInativos chkAtivos"_s << QStringList{u"104"_s, u"105"_s};
}

void PesquisaGlobal5ReportTest::activeAndInactiveBoxesFilterTheRows()
{
    QFETCH(QString, clique);
    QStringList codigos;
    abre(
        [&](TF_PesquisaGlobal5Report *dialogo) {
            for (const QString &caixa : clique.split(u' ', Qt::SkipEmptyParts))
                QTest::mouseClick(dialogo->findChild<QWidget *>(caixa), Qt::LeftButton);
            codigos = shownCodes(dialogo->cxGrid1);
            QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
        },
        true);
    QTEST(codigos, "codigos");
}

void PesquisaGlobal5ReportTest::neitherBoxCheckedIsRefused()
{
    QStringList antes;
    QStringList depois;
    ModalAnswer aviso(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));
    abre(
        [&](TF_PesquisaGlobal5Report *dialogo) {
            antes = shownCodes(dialogo->cxGrid1);
            QTest::mouseClick(dialogo->chkAtivos, Qt::LeftButton);
            depois = shownCodes(dialogo->cxGrid1);
            QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
        },
        true);
    KORVA_VERIFY_ANSWERED(aviso);
    QCOMPARE(aviso.seenText(), u"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"_s);
    QCOMPARE(depois, antes);
}

void PesquisaGlobal5ReportTest::hiddenBoxesOfferOnlyActiveRows()
{
    m_dialogo->parametrosPesquisa.EscondeCheckAtivoInativo = true;
    QStringList codigos;
    bool caixasVisiveis = true;
    abre(
        [&](TF_PesquisaGlobal5Report *dialogo) {
            codigos = shownCodes(dialogo->cxGrid1);
            caixasVisiveis = dialogo->chkAtivos->isVisible() || dialogo->chkInativos->isVisible();
            QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
        },
        false);
    QVERIFY(!caixasVisiveis);
    QCOMPARE(codigos, (QStringList{u"101"_s, u"102"_s, u"103"_s}));
}

void PesquisaGlobal5ReportTest::marksStayLocalAndGoWithANewSearch()
{
    const std::unique_ptr<QStringList> lista = abre(
        [&](TF_PesquisaGlobal5Report *dialogo) {
            clickTick(dialogo->cxGrid1, 0);
            QTest::mouseClick(dialogo->chkInativos, Qt::LeftButton);
            clickTick(dialogo->cxGrid1, 4);
            QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
        },
        true);
    QVERIFY(lista);
    QCOMPARE(*lista, QStringList{u"105"_s});
    korva::db::Query sel;
    sel.setDatabaseName(u"Data_Base"_s);
    sel.setSql(u"select count(*) N from korva_mat.almoxarifado"_s);
    sel.open();
    QCOMPARE(sel.fieldCount(), 1);
}

void PesquisaGlobal5ReportTest::columnsAndFieldListFollowTheQuery_data()
{
    QTest::addColumn<bool>("multipla");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<int>("colunasVisiveis");
    QTest::addColumn<bool>("larguraAutomatica");
    QTest::newRow("multiple: SEL and the flag not listed")
        << true << SearchPlant::warehouses(true) << QStringList{u"CODIGO"_s, u"NOME"_s} << 3
        << true;
    QTest::newRow("single: the selection column stays hidden")
        << false << SearchPlant::warehouses(false) << QStringList{u"CODIGO"_s, u"NOME"_s} << 2
        << true;
    QTest::newRow("more than three entries: sized to content")
        << true
        << u"select 0 sel, codigo_almoxarifado codigo, nome, nome nome2 from korva_mat.almoxarifado"_s
        << QStringList{u"CODIGO"_s, u"NOME"_s, u"NOME2"_s} << 4 << false;
}

void PesquisaGlobal5ReportTest::columnsAndFieldListFollowTheQuery()
{
    QFETCH(bool, multipla);
    QFETCH(QString, sql);
    QStringList campos;
    int visiveis = 0;
    bool automatica = false;
    m_dialogo->parametrosPesquisa.Sql = sql;
    m_dialogo->parametrosPesquisa.utilizaMultiplasSelecao = multipla;
    ModalAnswer resposta(
        ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s), [&](QWidget *janela) {
            auto *dialogo = static_cast<TF_PesquisaGlobal5Report *>(janela);
            for (int i = 0; i < dialogo->ComboBox1->count(); ++i)
                campos << dialogo->ComboBox1->itemText(i);
            for (int c = 0; c < GradeRelatorio::colunas; ++c)
                visiveis += dialogo->cxGrid1->isColumnHidden(c) ? 0 : 1;
            automatica =
                dialogo->cxGrid1->horizontalHeader()->sectionResizeMode(1) == QHeaderView::Stretch;
            korva::test::renderToPng(
                janela, korva::test::renderPath(u"F_PesquisaGlobal5Report_"_s +
                                                QString::fromLatin1(QTest::currentDataTag())
                                                    .section(u':', 0, 0)
                                                    .replace(u' ', u'_')));
            QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
        });
    m_dialogo->Open();
    KORVA_VERIFY_ANSWERED(resposta);
    QTEST(campos, "campos");
    QTEST(visiveis, "colunasVisiveis");
    QTEST(automatica, "larguraAutomatica");
}

void PesquisaGlobal5ReportTest::inactiveRowsAreRedAndTheSelectedRowWhiteOnBlue()
{
    QImage imagem;
    QRect linhaAtiva;
    QRect linhaInativa;
    QRect linhaSelecionada;
    abre(
        [&](TF_PesquisaGlobal5Report *dialogo) {
            QTest::mouseClick(dialogo->chkInativos, Qt::LeftButton);
            GradeRelatorio *grade = dialogo->cxGrid1;
            shownCodes(grade);
            grade->setCurrentIndex(grade->model()->index(0, 1));
            const auto faixa = [grade](int linha) {
                const QRect r = grade->visualRect(grade->model()->index(linha, 2));
                return QRect(r.topLeft() + grade->viewport()->pos(), r.size());
            };
            linhaSelecionada = faixa(0);
            linhaAtiva = faixa(1);
            linhaInativa = faixa(3);
            imagem = grade->grab().toImage();
            QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
        },
        false);
    // Text is smoothed: a pixel counts when it is near the colour.
    const auto conta = [&imagem](const QRect &area, const QColor &cor) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p = imagem.pixelColor(x, y);
                n += qAbs(p.red() - cor.red()) + qAbs(p.green() - cor.green()) +
                                 qAbs(p.blue() - cor.blue()) <
                             60
                         ? 1
                         : 0;
            }
        return n;
    };
    QVERIFY(conta(linhaInativa, Qt::red) > 0);
    QCOMPARE(conta(linhaAtiva, Qt::red), 0);
    QVERIFY(conta(linhaSelecionada, QColor(10, 36, 106)) > linhaSelecionada.width());
    QVERIFY(conta(linhaSelecionada, Qt::white) > 0);
}

void PesquisaGlobal5ReportTest::tickOnTheSelectedRowIsDark()
{
    QImage semMarca;
    QImage comMarca;
    QRect celula;
    bool selecionada = false;
    abre(
        [&](TF_PesquisaGlobal5Report *dialogo) {
            GradeRelatorio *grade = dialogo->cxGrid1;
            shownCodes(grade);
            grade->setCurrentIndex(grade->model()->index(0, 1));
            const QRect r = grade->visualRect(grade->model()->index(0, 0));
            celula = QRect(r.topLeft() + grade->viewport()->pos(), r.size());
            semMarca = grade->grab().toImage();
            clickTick(grade, 0);
            selecionada = grade->currentIndex().row() == 0 && grade->marcacao()->marcado(0);
            comMarca = grade->grab().toImage();
            QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
        },
        true);
    QVERIFY(selecionada);
    // The tick is what the click changed in the cell: grey to black pixels (the selection blue
    // is saturated), dark enough to read.
    int escuros = 0;
    for (int y = celula.top(); y <= celula.bottom(); ++y)
        for (int x = celula.left(); x <= celula.right(); ++x) {
            const QColor antes = semMarca.pixelColor(x, y);
            const QColor depois = comMarca.pixelColor(x, y);
            escuros +=
                depois != antes && depois.hslSaturation() < 60 && depois.lightness() < 110 ? 1 : 0;
        }
    QVERIFY2(escuros >= 8, qPrintable(QString::number(escuros) + u" dark pixels in the tick"_s));
}

void PesquisaGlobal5ReportTest::preparationFailureReturnsNullQuietly()
{
    m_dialogo->parametrosPesquisa.Sql = u"select * from tabela_inexistente"_s;
    m_dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    QVERIFY(!m_dialogo->Open());
    QVERIFY(!m_dialogo->isVisible());
    QVERIFY(!m_dialogo->parametrosPesquisa.utilizaMultiplasSelecao);
}

void PesquisaGlobal5ReportTest::openingSearchErrorGoesToTheHandler()
{
    // INATIVO holds ATIVO: the flag's name is taken for one the result does not have.
    m_dialogo->parametrosPesquisa.Sql =
        u"select codigo_almoxarifado codigo, nome inativo from korva_mat.almoxarifado"_s;
    ModalAnswer erro(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal5Report"_s),
                         ModalAnswer::clickButton(u"B_Cancela"_s));
    QVERIFY(!m_dialogo->Open());
    KORVA_VERIFY_ANSWERED(erro);
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(erro.seenText().contains(u"ORA-00904"_s));
}

KORVA_TEST_MAIN(PesquisaGlobal5ReportTest)
#include "tst_pesquisaglobal5report.moc"
