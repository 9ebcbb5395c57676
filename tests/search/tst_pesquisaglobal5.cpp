#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/GradePesquisa.h"
#include "tests/labels/GridText.h"
#include "tests/search/SearchPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

// The rows the grid shows once it has fetched what it has room for.
QStringList shownRows(const QAbstractItemView *grade)
{
    const bool assentou =
        QTest::qWaitFor([grade] { return !grade->model()->canFetchMore({}); }, 2000);
    return assentou ? rowTexts(grade) : QStringList{u"(the grid kept fetching)"_s};
}

// What the dialog showed before it closed.
struct Seen
{
    QStringList linhas;
    QStringList texto;
    bool aberta = false;
    // The grid's current row and the query's, -1 when none.
    int linhaAtual = -1;
    int registroAtual = -1;
};

// Types a word, picks the operator and case mode as a person would, then presses Enter in the
// word box; notes what the grid shows and, when the window is still open, presses Esc.
ModalAnswer::Action searchAndClose(const QString &palavra, const QString &operador,
                                   const QString &modo, Seen &visto)
{
    return [=, &visto](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal5 *>(janela);
        dialogo->ComboBox2->setCurrentIndex(dialogo->ComboBox2->findText(operador));
        QTest::mouseClick(dialogo->findChild<QRadioButton *>(modo), Qt::LeftButton);
        dialogo->Word_Search->setFocus();
        dialogo->Word_Search->selectAll();
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Backspace);
        QTest::keyClicks(dialogo->Word_Search, palavra);
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        visto.linhas = shownRows(dialogo->DBGrid1);
        visto.texto = dialogo->Query->sql();
        visto.aberta = dialogo->isVisible();
        visto.linhaAtual = dialogo->DBGrid1->currentIndex().row();
        visto.registroAtual = dialogo->Query->isActive() ? dialogo->Query->recordNumber() : -1;
        if (visto.aberta)
            QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    };
}

ModalAnswer::Match searchDialog5()
{
    return ModalAnswer::byObjectName(u"F_PesquisaGlobal5"_s);
}

} // namespace

class PesquisaGlobal5Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void searchByWordOperatorAndCase_data();
    void searchByWordOperatorAndCase();
    void waysOutOfTheWindow_data();
    void waysOutOfTheWindow();
    void openingFocusAndSearchRow_data();
    void openingFocusAndSearchRow();
    void searchButtonFollowsTheWord();
    void contextMenuNamesKeysInTheModulesLanguage_data();
    void contextMenuNamesKeysInTheModulesLanguage();
    void orderFieldIsWrittenAsTheCallerGivesIt_data();
    void orderFieldIsWrittenAsTheCallerGivesIt();
    void titleClickSortsAndKeepsTheFilter();
    void rowidIsHiddenAndCountedByTheFieldNumbers();
    void wrongSqlLeavesOpenWithoutAWindow();
    void resultFieldOutsideTheResultIsAnError();
    void searchErrorGoesToTheHandlerAndTheWindowStays();

private:
    std::unique_ptr<SearchPlant> m_banco;
    TF_PesquisaGlobal5 *m_dialogo = nullptr;
};

void PesquisaGlobal5Test::initTestCase()
{
    m_banco = std::make_unique<SearchPlant>();
}

void PesquisaGlobal5Test::init()
{
    m_dialogo = korva::ui::Form::create<TF_PesquisaGlobal5>(nullptr);
}

void PesquisaGlobal5Test::cleanup()
{
    m_dialogo->dispose();
    m_dialogo = nullptr;
}

void PesquisaGlobal5Test::searchByWordOperatorAndCase_data()
{
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QVariant>("resultado");
    QTest::addColumn<int>("linhas");
    const QString maiusculas = u"RadioMaiuscula"_s;
    QTest::newRow("one row found is accepted at once")
        << u"picanha"_s << u"Iniciado"_s << maiusculas << QVariant(10101) << 1;
    QTest::newRow("exactly two rows leave the window open")
        << u"nha"_s << u"Contendo"_s << maiusculas << QVariant() << 2;
    QTest::newRow("two rows or more leave the window open")
        << u"bovin"_s << u"Contendo"_s << maiusculas << QVariant() << 4;
    QTest::newRow("ends with") << u"ina"_s << u"Finalizado"_s << maiusculas << QVariant() << 3;
    QTest::newRow("lower case mode")
        << u"FRALDINHA"_s << u"Iniciado"_s << u"RadioMinuscula"_s << QVariant(10104) << 1;
    QTest::newRow("as typed finds only that case")
        << u"Bovina"_s << u"Contendo"_s << u"RadioIdentico"_s << QVariant(10104) << 1;
    QTest::newRow("as typed, another case finds nothing")
        << u"bovina"_s << u"Contendo"_s << u"RadioIdentico"_s << QVariant() << 0;
    QTest::newRow("a quote is searched like any character")
        << u"d'oeste"_s << u"Contendo"_s << maiusculas << QVariant(10105) << 1;
    QTest::newRow("empty word with Iniciado: every row with a description")
        << QString() << u"Iniciado"_s << maiusculas << QVariant() << 5;
    QTest::newRow("empty word with = matches nothing, as the empty string is null")
        << QString() << u"="_s << maiusculas << QVariant() << 0;
    QTest::newRow("typed underscore keeps its LIKE meaning")
        << u"PICANH_"_s << u"Iniciado"_s << maiusculas << QVariant(10101) << 1;
}

void PesquisaGlobal5Test::searchByWordOperatorAndCase()
{
    QFETCH(QString, palavra);
    QFETCH(QString, operador);
    QFETCH(QString, modo);
    QFETCH(int, linhas);
    Seen visto;
    ModalAnswer resposta(searchDialog5(), searchAndClose(palavra, operador, modo, visto));
    const QVariant resultado =
        m_dialogo->Open(SearchPlant::products(), 1, 2, 1, pgWordSearch, u"CODIGO"_s);
    KORVA_VERIFY_ANSWERED(resposta);
    QTEST(resultado, "resultado");
    QCOMPARE(visto.linhas.size(), linhas);
    QCOMPARE(visto.aberta, linhas != 1);
    if (linhas > 1) {
        QCOMPARE(visto.linhaAtual, 0);
        QCOMPARE(visto.registroAtual, 0);
    }
    QVERIFY(!visto.texto.join(u"\n"_s).contains(palavra.toUpper()) || palavra.isEmpty());
    QVERIFY(!m_dialogo->Query->isActive());
}

void PesquisaGlobal5Test::waysOutOfTheWindow_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QVariant>("resultado");
    QTest::newRow("Enter in the grid accepts the current row") << u"enter"_s << QVariant(10102);
    QTest::newRow("double-click accepts") << u"duplo"_s << QVariant(10102);
    QTest::newRow("OK button") << u"ok"_s << QVariant(10102);
    QTest::newRow("Esc cancels") << u"esc"_s << QVariant();
    QTest::newRow("Cancela button") << u"cancela"_s << QVariant();
    QTest::newRow("closing the frame cancels") << u"fecha"_s << QVariant();
}

void PesquisaGlobal5Test::waysOutOfTheWindow()
{
    QFETCH(QString, como);
    ModalAnswer resposta(searchDialog5(), [como](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal5 *>(janela);
        GradePesquisa *grade = dialogo->DBGrid1;
        shownRows(grade);
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Down);
        const QRect celula = grade->visualRect(grade->model()->index(1, 1));
        if (como == u"enter"_s)
            QTest::keyClick(grade, Qt::Key_Return);
        else if (como == u"duplo"_s) {
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        } else if (como == u"ok"_s)
            QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
        else if (como == u"esc"_s)
            QTest::keyClick(grade, Qt::Key_Escape);
        else if (como == u"cancela"_s)
            QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
        else
            dialogo->close();
    });
    const QVariant resultado =
        m_dialogo->Open(SearchPlant::products(), 1, 2, 3, pgWordSearch, QString());
    KORVA_VERIFY_ANSWERED(resposta);
    QTEST(resultado, "resultado");
}

void PesquisaGlobal5Test::openingFocusAndSearchRow_data()
{
    QTest::addColumn<int>("estilo");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<bool>("linhaDePesquisa");
    QTest::newRow("word search: the word box, all selected")
        << int(pgWordSearch) << u"Word_Search"_s << true;
    QTest::newRow("single: the grid") << int(pgSingle) << u"DBGrid1"_s << false;
}

void PesquisaGlobal5Test::openingFocusAndSearchRow()
{
    QFETCH(int, estilo);
    m_dialogo->Word_Search->setText(u"kept"_s);
    QString foco;
    bool painel = false;
    bool selecionado = false;
    QStringList operadores;
    ModalAnswer resposta(searchDialog5(), [&, estilo](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal5 *>(janela);
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        painel = dialogo->Panel1->isVisible() && dialogo->B_Localiza->isVisible() &&
                 dialogo->Pesquisar1->isEnabled();
        selecionado = dialogo->Word_Search->selectedText() == u"kept"_s;
        for (int i = 0; i < dialogo->ComboBox2->count(); ++i)
            operadores << dialogo->ComboBox2->itemText(i);
        korva::test::renderToPng(janela, korva::test::renderPath(u"F_PesquisaGlobal5_estilo"_s +
                                                                 QString::number(estilo)));
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    });
    m_dialogo->Open(SearchPlant::products(), 1, 2, 3, pgStyle(estilo), QString());
    KORVA_VERIFY_ANSWERED(resposta);
    QTEST(foco, "foco");
    QTEST(painel, "linhaDePesquisa");
    if (estilo == pgWordSearch) {
        QVERIFY(selecionado);
        QCOMPARE(m_dialogo->ComboBox2->currentText(), u"Contendo"_s);
    }
    QCOMPARE(operadores.first(), u"Iniciado"_s);
    QCOMPARE(m_dialogo->clientSize(), QSize(540, 438));
    QCOMPARE(m_dialogo->caption(), u"Pesquisa "_s);
}

void PesquisaGlobal5Test::searchButtonFollowsTheWord()
{
    QList<bool> habilitado;
    QStringList linhasComF3;
    ModalAnswer resposta(searchDialog5(), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal5 *>(janela);
        dialogo->Word_Search->clear();
        habilitado << dialogo->B_Localiza->isEnabled();
        QTest::keyClicks(dialogo->Word_Search, u"x"_s);
        habilitado << dialogo->B_Localiza->isEnabled();
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Backspace);
        habilitado << dialogo->B_Localiza->isEnabled();
        // F3 searches with the button disabled, with the empty word.
        dialogo->ComboBox2->setCurrentIndex(dialogo->ComboBox2->findText(u"Iniciado"_s));
        QTest::keyClick(dialogo->Word_Search, Qt::Key_F3);
        linhasComF3 = shownRows(dialogo->DBGrid1);
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    });
    m_dialogo->Open(SearchPlant::products(), 1, 2, 3, pgWordSearch, QString());
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(habilitado, (QList<bool>{false, true, false}));
    QCOMPARE(linhasComF3.size(), 5);
}

void PesquisaGlobal5Test::contextMenuNamesKeysInTheModulesLanguage_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QStringList>("itens");
    const QStringList itens{u"&Localizar\tF3"_s, QString(), u"OK\tEnter"_s, u"Cancela\tEsc"_s};
    QTest::newRow("Portuguese") << 1 << itens;
    QTest::newRow("Spanish") << 2 << itens;
    QTest::newRow("English") << 3 << itens;
}

void PesquisaGlobal5Test::contextMenuNamesKeysInTheModulesLanguage()
{
    QFETCH(int, idioma);
    // The module's languages, set after its dialogs exist, as DBSync sets them.
    korva::i18n::LanguageDispatcher idiomas;
    idiomas.setLanguages({u"Portuguese"_s, u"Spanish"_s, u"English"_s});
    idiomas.setActiveLanguage(idioma);
    QStringList itens;
    ModalAnswer resposta(searchDialog5(), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal5 *>(janela);
        QWidget *area = dialogo->DBGrid1->viewport();
        const QPoint ponto = area->rect().center();
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, ponto, area->mapToGlobal(ponto));
        QApplication::sendEvent(area, &pedido);
        if (QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
            QWidget *menu = QApplication::activePopupWidget();
            for (const QAction *item : menu->actions())
                itens << item->text();
            QTest::keyClick(menu, Qt::Key_Escape);
        }
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    });
    m_dialogo->Open(SearchPlant::products(), 1, 2, 3, pgWordSearch, QString());
    KORVA_VERIFY_ANSWERED(resposta);
    QTEST(itens, "itens");
}

void PesquisaGlobal5Test::orderFieldIsWrittenAsTheCallerGivesIt_data()
{
    QTest::addColumn<QString>("campoOrdem");
    QTest::addColumn<QString>("primeiraLinha");
    QTest::addColumn<QString>("ultimaLinha");
    QTest::newRow("one field, blanks around it dropped")
        << u"  DESCRICAO "_s << u"10103 | ALCATRA BOVINA"_s << u"10106 | "_s;
    QTest::newRow("two keys, the inner quotes as written")
        << u"CODIGO\" DESC, \"DESCRICAO"_s << u"10106 | "_s << u"10101 | PICANHA BOVINA"_s;
}

void PesquisaGlobal5Test::orderFieldIsWrittenAsTheCallerGivesIt()
{
    QFETCH(QString, campoOrdem);
    QStringList linhas;
    ModalAnswer resposta(searchDialog5(), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal5 *>(janela);
        linhas = shownRows(dialogo->DBGrid1);
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    });
    m_dialogo->Open(u"select codigo_produto codigo, descricao from korva_ven.produto"_s, 1, 2, 3,
                    pgWordSearch, campoOrdem);
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(linhas.size(), 6);
    QTEST(linhas.constFirst(), "primeiraLinha");
    QTEST(linhas.constLast(), "ultimaLinha");
}

void PesquisaGlobal5Test::titleClickSortsAndKeepsTheFilter()
{
    QStringList linhas;
    QStringList texto;
    ModalAnswer resposta(searchDialog5(), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal5 *>(janela);
        QTest::keyClicks(dialogo->Word_Search, u"bovin"_s);
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        QHeaderView *titulos = dialogo->DBGrid1->horizontalHeader();
        const int x = titulos->sectionViewportPosition(1) + titulos->sectionSize(1) / 2;
        for (int vez = 0; vez < 2; ++vez)
            QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        linhas = shownRows(dialogo->DBGrid1);
        texto = dialogo->Query->sql();
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    });
    m_dialogo->Word_Search->clear();
    m_dialogo->Open(SearchPlant::products(), 1, 2, 3, pgWordSearch, u"CODIGO"_s);
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(linhas, (QStringList{u"10103 | ALCATRA BOVINA"_s, u"10102 | CONTRA FILÉ BOVINO"_s,
                                  u"10104 | Fraldinha Bovina"_s, u"10101 | PICANHA BOVINA"_s}));
    QCOMPARE(texto.mid(3),
             (QStringList{u"/* Clausula WHERE */"_s,
                          u"WHERE Upper(\"DESCRICAO\") LIKE :PALAVRA_PESQUISA"_s,
                          u"/* Clausula ORDER BY */"_s, u"ORDER BY \"DESCRICAO\""_s}));
}

void PesquisaGlobal5Test::rowidIsHiddenAndCountedByTheFieldNumbers()
{
    QStringList campos;
    QString campoEscolhido;
    bool rowidOculto = false;
    ModalAnswer resposta(searchDialog5(), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal5 *>(janela);
        for (int i = 0; i < dialogo->ComboBox1->count(); ++i)
            campos << dialogo->ComboBox1->itemText(i);
        campoEscolhido = dialogo->ComboBox1->currentText();
        rowidOculto = dialogo->DBGrid1->isColumnHidden(0) && !dialogo->DBGrid1->isColumnHidden(1);
        QTest::keyClicks(dialogo->Word_Search, u"alcatra"_s);
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
    });
    m_dialogo->Word_Search->clear();
    const QVariant rowid =
        m_dialogo->Open(u"select rowid, codigo_produto codigo, descricao from korva_ven.produto"_s,
                        1, 3, 3, pgWordSearch, QString());
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(campos, (QStringList{u"CODIGO"_s, u"DESCRICAO"_s}));
    QCOMPARE(campoEscolhido, u"DESCRICAO"_s);
    QVERIFY(rowidOculto);
    QCOMPARE(rowid.typeId(), QMetaType::QString);
    QVERIFY(!rowid.toString().isEmpty());
}

void PesquisaGlobal5Test::wrongSqlLeavesOpenWithoutAWindow()
{
    bool lancou = false;
    try {
        m_dialogo->Open(u"select nada from tabela_inexistente"_s, 1, 1, 1, pgWordSearch, QString());
    } catch (const korva::db::DatabaseError &erro) {
        lancou = QString::fromUtf8(erro.what()).contains(u"ORA-00942"_s);
    }
    QVERIFY(lancou);
    QVERIFY(!m_dialogo->isVisible());
}

void PesquisaGlobal5Test::resultFieldOutsideTheResultIsAnError()
{
    ModalAnswer resposta(searchDialog5(), ModalAnswer::clickButton(u"B_OK"_s));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             m_dialogo->Open(SearchPlant::products(), 3, 1, 1, pgSingle, {}));
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(m_dialogo->Query->isActive());
}

void PesquisaGlobal5Test::searchErrorGoesToTheHandlerAndTheWindowStays()
{
    bool aberta = false;
    ModalAnswer mensagem(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));
    ModalAnswer resposta(searchDialog5(), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal5 *>(janela);
        dialogo->ComboBox1->setCurrentIndex(-1);
        QTest::keyClicks(dialogo->Word_Search, u"x"_s);
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        aberta = dialogo->isVisible();
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    });
    m_dialogo->Open(SearchPlant::products(), 1, 2, 3, pgWordSearch, QString());
    KORVA_VERIFY_ANSWERED(resposta);
    KORVA_VERIFY_ANSWERED(mensagem);
    QVERIFY(aberta);
    QVERIFY(mensagem.seenText().contains(u"ORA-"_s));
}

KORVA_TEST_MAIN(PesquisaGlobal5Test)
#include "tst_pesquisaglobal5.moc"
