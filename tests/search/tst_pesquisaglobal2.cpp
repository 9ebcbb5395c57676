#include "platform/db/Query.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/GradePesquisa.h"
#include "tests/labels/GridText.h"
#include "tests/search/SearchPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

class PesquisaGlobal2Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void enterInTheSearchPanelSearchesAndEnterInTheGridAccepts_data();
    void enterInTheSearchPanelSearchesAndEnterInTheGridAccepts();
    void keysWorkAnywhereInTheWindow_data();
    void keysWorkAnywhereInTheWindow();
    void rowidIsListedAndShown();

private:
    std::unique_ptr<SearchPlant> m_banco;
    TF_PesquisaGlobal2 *m_dialogo = nullptr;
};

void PesquisaGlobal2Test::initTestCase()
{
    m_banco = std::make_unique<SearchPlant>();
}

void PesquisaGlobal2Test::init()
{
    m_dialogo = korva::ui::Form::create<TF_PesquisaGlobal2>(nullptr);
}

void PesquisaGlobal2Test::cleanup()
{
    m_dialogo->dispose();
    m_dialogo = nullptr;
}

void PesquisaGlobal2Test::enterInTheSearchPanelSearchesAndEnterInTheGridAccepts_data()
{
    QTest::addColumn<int>("operadorPadrao");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QVariant>("resultado");
    QTest::newRow("default 1 is Contendo here; one row is shown, not accepted")
        << 1 << u"Contendo"_s << u"alcatra"_s << QVariant(u"ALCATRA BOVINA"_s);
    QTest::newRow("default 2 is Iniciado")
        << 2 << u"Iniciado"_s << u"contra"_s << QVariant(u"CONTRA FILÉ BOVINO"_s);
}

void PesquisaGlobal2Test::enterInTheSearchPanelSearchesAndEnterInTheGridAccepts()
{
    QFETCH(int, operadorPadrao);
    QFETCH(QString, palavra);
    QString operadorEscolhido;
    QString foco;
    bool abertaComUmaLinha = false;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal2"_s), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal2 *>(janela);
        operadorEscolhido = dialogo->ComboBox2->currentText();
        QTest::keyClicks(dialogo->Word_Search, palavra);
        QTest::keyClick(dialogo->ComboBox1, Qt::Key_Return);
        foco = QApplication::focusWidget()->objectName();
        abertaComUmaLinha = dialogo->isVisible() && dialogo->Query->fetchRows(2) == 0 &&
                            dialogo->Query->fetchedRowCount() == 1;
        korva::test::renderToPng(janela, korva::test::renderPath(u"F_PesquisaGlobal2"_s));
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Return);
    });
    const QVariant resultado =
        m_dialogo->Open(SearchPlant::products(), 2, 2, operadorPadrao, pgWordSearch);
    KORVA_VERIFY_ANSWERED(resposta);
    QTEST(operadorEscolhido, "operador");
    QCOMPARE(foco, u"DBGrid1"_s);
    QVERIFY(abertaComUmaLinha);
    QTEST(resultado, "resultado");
    QCOMPARE(m_dialogo->clientSize(), QSize(705, 440));
}

void PesquisaGlobal2Test::keysWorkAnywhereInTheWindow_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("pesquisou");
    QTest::addColumn<bool>("aberta");
    QTest::newRow("F3 in the grid searches") << int(Qt::Key_F3) << true << true;
    QTest::newRow("Esc in the grid cancels") << int(Qt::Key_Escape) << false << false;
}

void PesquisaGlobal2Test::keysWorkAnywhereInTheWindow()
{
    QFETCH(int, tecla);
    bool pesquisou = false;
    bool aberta = false;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal2"_s), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal2 *>(janela);
        dialogo->Word_Search->setText(u"bovin"_s);
        dialogo->DBGrid1->setFocus();
        QTest::keyClick(dialogo->DBGrid1, Qt::Key(tecla));
        pesquisou = dialogo->Query->text().contains(u"WHERE Upper"_s);
        aberta = dialogo->isVisible();
        if (aberta)
            QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
    });
    QVERIFY(m_dialogo->Open(SearchPlant::products(), 1, 2, 1, pgWordSearch).isNull());
    KORVA_VERIFY_ANSWERED(resposta);
    QTEST(pesquisou, "pesquisou");
    QTEST(aberta, "aberta");
}

void PesquisaGlobal2Test::rowidIsListedAndShown()
{
    QStringList campos;
    bool mostrado = false;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal2"_s), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal2 *>(janela);
        for (int i = 0; i < dialogo->ComboBox1->count(); ++i)
            campos << dialogo->ComboBox1->itemText(i);
        mostrado = !dialogo->DBGrid1->isColumnHidden(0);
        QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
    });
    m_dialogo->Open(u"select rowid, descricao from korva_ven.produto"_s, 1, 1, 1, pgWordSearch);
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(campos, (QStringList{u"ROWID"_s, u"DESCRICAO"_s}));
    QVERIFY(mostrado);
}

KORVA_TEST_MAIN(PesquisaGlobal2Test)
#include "tst_pesquisaglobal2.moc"
