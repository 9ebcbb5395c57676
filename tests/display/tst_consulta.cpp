#include "labels/ListaOperacoes.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "labels/U_ImpressaoEtiquetasMensagem.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "tests/labels/GeneratedPlant.h"
#include "tests/support/DisplayCapture.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/XInput.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;
namespace xinput = korva::test::xinput;

namespace {

// Waits for the window to come, then checks it on the display over the screen beneath it and
// closes it as an operator does; the first failure is kept for the test to report.
struct WindowOnTop
{
    QString falha;
    bool respondida = false;

    ModalAnswer::Action checkAndClose(QWidget *tela, const QString &imagem,
                                      std::function<QString(QWidget *)> fechar)
    {
        return [this, tela, imagem, fechar](QWidget *janela) {
            falha = korva::test::displayMismatch(tela, imagem, {janela});
            const QString semFechar = fechar(janela);
            if (falha.isEmpty())
                falha = semFechar;
            respondida = true;
        };
    }
};

} // namespace

// The label inquiry as the X server shows it, read with real keys, clicks and wheel turns.
class ConsultaDisplayTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void aFoundBoxShowsItsHistoryPanels_data();
    void aFoundBoxShowsItsHistoryPanels();
    void aNewReadingReplacesTheHistory();
    void aLongHistoryScrollsAndANewReadingStartsAtTheTop_data();
    void aLongHistoryScrollsAndANewReadingStartsAtTheTop();
    void aWindowThatCoveredTheListLeavesItRepainted();
    void aWindowHiddenAndShownAgainKeepsItsPanels();
    void aResizedWindowIsDrawnAtItsNewSize();
    void aReadingsMessageShowsOverTheLastBoxAndCloses_data();
    void aReadingsMessageShowsOverTheLastBoxAndCloses();
    void aGs1LabelThatDiffersFromTheSystemIsToldAndItsBoxShown_data();
    void aGs1LabelThatDiffersFromTheSystemIsToldAndItsBoxShown();
    void detailScreensShowOverTheInquiryAndCloseByEscape_data();
    void detailScreensShowOverTheInquiryAndCloseByEscape();
    void queryModeOpensModalOnTheBoxRead();

private:
    void typeOnScreen(const QString &codigo);
    // Reads a found box and waits for its whole first page of history.
    void readBox(const hostdb::BarcodeSample &leitura);
    ListaOperacoes *historyList() const { return control<ListaOperacoes>(u"ctrlgrdOperacao"_s); }
    template <typename T> T *control(const QString &nome) const
    {
        T *encontrado = m_tela->findChild<T *>(nome);
        if (!encontrado)
            qFatal("no control %s", qPrintable(nome));
        return encontrado;
    }

    std::unique_ptr<GeneratedPlant> m_planta;
    TF_ConsultaEtiqueta *m_tela = nullptr;
};

void ConsultaDisplayTest::initTestCase()
{
    KORVA_REQUIRE_DISPLAY();
    m_planta = std::make_unique<GeneratedPlant>();
    korva::db::FormatSettings::global().shortDateFormat = u"dd/mm/yyyy"_s;
    qputenv("ClientName", "SEM-LEITOR-01");
}

void ConsultaDisplayTest::init()
{
    m_planta->renew();
    GeneratedPlant::setCompany(1);
    m_tela = korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr);
    m_tela->showNonModal();
    QVERIFY(QTest::qWaitForWindowExposed(m_tela));
    KORVA_XINPUT(parkPointer());
}

void ConsultaDisplayTest::cleanup()
{
    if (m_tela)
        m_tela->dispose();
    m_tela = nullptr;
    m_planta->close();
}

void ConsultaDisplayTest::typeOnScreen(const QString &codigo)
{
    auto *campo = control<QLineEdit>(u"edtCodBar"_s);
    KORVA_XINPUT(click(campo));
    QTRY_VERIFY(campo->hasFocus());
    KORVA_XINPUT(keys({u"ctrl+a"_s, u"BackSpace"_s}));
    QTRY_VERIFY(campo->text().isEmpty());
    KORVA_XINPUT(type(codigo));
    QTRY_COMPARE(campo->text(), codigo);
    KORVA_XINPUT(keys({u"Return"_s}));
}

void ConsultaDisplayTest::readBox(const hostdb::BarcodeSample &leitura)
{
    typeOnScreen(leitura.code);
    QTRY_COMPARE(control<QLineEdit>(u"edtCodBar"_s)->text(), leitura.boxNumber);
    QTRY_COMPARE(control<korva::ui::Label>(u"txtStatus"_s)->caption(), leitura.expected);
    // The panels the list has room for are there before anything is painted.
    QTRY_VERIFY(historyList()->quantidadePaineis() >= ListaOperacoes::paineisVisiveis ||
                !historyList()->model()->canFetchMore({}));
    KORVA_XINPUT(parkPointer());
}

void ConsultaDisplayTest::aFoundBoxShowsItsHistoryPanels_data()
{
    QTest::addColumn<QString>("sobre");
    QTest::addColumn<int>("paineis");

    QTest::newRow("sold: three events") << u"a sold box"_s << 3;
    QTest::newRow("in stock: one event") << u"a box in stock"_s << 1;
    QTest::newRow("blocked") << u"a blocked box"_s << 2;
    QTest::newRow("reversed and labelled again") << u"a reversed box"_s << 2;
}

void ConsultaDisplayTest::aFoundBoxShowsItsHistoryPanels()
{
    QFETCH(QString, sobre);
    QFETCH(int, paineis);
    const hostdb::BarcodeSample leitura = m_planta->sampleAbout(sobre);

    readBox(leitura);

    QCOMPARE(historyList()->quantidadePaineis(), paineis);
    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-"_s + QString::fromLatin1(QTest::currentDataTag()));
}

void ConsultaDisplayTest::aNewReadingReplacesTheHistory()
{
    readBox(m_planta->sampleAbout(u"a sold box"_s));
    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-antes-da-segunda-leitura"_s);

    readBox(m_planta->sampleAbout(u"a box in stock"_s));

    QCOMPARE(historyList()->quantidadePaineis(), 1);
    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-segunda-leitura"_s);
}

void ConsultaDisplayTest::aLongHistoryScrollsAndANewReadingStartsAtTheTop_data()
{
    QTest::addColumn<QString>("como");

    QTest::newRow("wheel") << u"wheel"_s;
    QTest::newRow("scroll bar arrow") << u"arrow"_s;
    QTest::newRow("keys") << u"keys"_s;
}

void ConsultaDisplayTest::aLongHistoryScrollsAndANewReadingStartsAtTheTop()
{
    QFETCH(QString, como);
    readBox(m_planta->sampleAbout(u"returned by the customer"_s));
    QScrollBar *barra = historyList()->verticalScrollBar();
    QVERIFY2(barra->maximum() > 0, "the history fits the list: no box to scroll");
    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-historico-longo"_s);

    if (como == u"wheel"_s) {
        KORVA_XINPUT(wheel(historyList()->viewport(), -3));
    } else if (como == u"arrow"_s) {
        const QPoint setaDeBaixo(barra->width() / 2, barra->height() - barra->width() / 2);
        KORVA_XINPUT(click(barra, setaDeBaixo));
        KORVA_XINPUT(click(barra, setaDeBaixo));
    } else {
        KORVA_XINPUT(click(historyList()->viewport(), QPoint(300, 100)));
        QTRY_VERIFY(historyList()->hasFocus());
        KORVA_XINPUT(keys({u"Down"_s, u"Down"_s, u"Down"_s, u"End"_s}));
    }
    QTRY_VERIFY(barra->value() > 0);
    KORVA_XINPUT(parkPointer());

    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-historico-rolado-"_s + como);
    if (como == u"keys"_s) {
        KORVA_XINPUT(keys({u"Home"_s}));
        QTRY_COMPARE(barra->value(), 0);
        KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-historico-de-volta-ao-topo"_s);
        return;
    }
    // The next box's history starts at its top, over the scrolled one.
    readBox(m_planta->sampleAbout(u"a sold box"_s));
    QCOMPARE(barra->value(), 0);
    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-leitura-depois-de-rolar-"_s + como);
}

void ConsultaDisplayTest::aWindowThatCoveredTheListLeavesItRepainted()
{
    readBox(m_planta->sampleAbout(u"a sold box"_s));
    QWidget cobertura;
    cobertura.setGeometry(QRect(historyList()->mapToGlobal(QPoint(40, 40)), QSize(400, 400)));
    cobertura.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cobertura));
    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-coberta"_s, {&cobertura});

    cobertura.hide();

    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-descoberta"_s);
}

void ConsultaDisplayTest::aWindowHiddenAndShownAgainKeepsItsPanels()
{
    readBox(m_planta->sampleAbout(u"a sold box"_s));

    KORVA_XINPUT(unmapAndMap(m_tela));

    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-mostrada-de-novo"_s);
    QCOMPARE(historyList()->quantidadePaineis(), 3);
}

void ConsultaDisplayTest::aResizedWindowIsDrawnAtItsNewSize()
{
    readBox(m_planta->sampleAbout(u"returned by the customer"_s));
    m_tela->resize(m_tela->width() + 40, m_tela->height() + 160);
    QTRY_COMPARE(m_tela->frameGeometry().height(), m_tela->height());

    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-maior"_s);
}

void ConsultaDisplayTest::aReadingsMessageShowsOverTheLastBoxAndCloses_data()
{
    QTest::addColumn<QString>("esperado");

    QTest::newRow("not found") << u"Caixa não localizada !"_s;
    QTest::newRow("invalid") << u"Código de barra inválido !"_s;
}

void ConsultaDisplayTest::aReadingsMessageShowsOverTheLastBoxAndCloses()
{
    QFETCH(QString, esperado);
    // The box read before stays on the screen beneath the message.
    readBox(m_planta->sampleAbout(u"a sold box"_s));
    WindowOnTop caixa;
    const QString imagem = u"consulta-mensagem-"_s + QString::fromLatin1(QTest::currentDataTag());
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_ImpressaoEtiquetasMensagem"_s),
                         caixa.checkAndClose(m_tela, imagem, [](QWidget *janela) {
                             return xinput::click(janela->findChild<QWidget *>(u"SpeedButton1"_s));
                         }));

    typeOnScreen(m_planta->sample(esperado).code);

    QTRY_VERIFY(caixa.respondida);
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(resposta.seenText(), esperado);
    QVERIFY2(caixa.falha.isEmpty(), qPrintable(caixa.falha));
    QTRY_VERIFY(!F_ImpressaoEtiquetasMensagem || !F_ImpressaoEtiquetasMensagem->isVisible());
    KORVA_XINPUT(parkPointer());
    KORVA_VERIFY_DISPLAYED(m_tela, imagem + u"-fechada"_s);
}

void ConsultaDisplayTest::aGs1LabelThatDiffersFromTheSystemIsToldAndItsBoxShown_data()
{
    QTest::addColumn<QString>("sobre");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("status");

    const QString decimal(korva::db::FormatSettings::global().decimalSeparator);
    QTest::newRow("weight") << u"net weight 10 g above"_s
                            << u"Etiqueta diverge do sistema: Peso Líquido 19"_s + decimal +
                                   u"850 na etiqueta, 19"_s + decimal + u"840 no sistema"_s
                            << u"Vendida"_s;
    QTest::newRow("expiry") << u"expiry date a day after"_s
                            << u"Etiqueta diverge do sistema: Data Validade 06/04/2026 na "
                               "etiqueta, 05/04/2026 no sistema"_s
                            << u"Bloqueada"_s;
}

// Typed, a GS1-128 label needs no GS when its only variable-length element comes last: the
// demo's label without its lot.
void ConsultaDisplayTest::aGs1LabelThatDiffersFromTheSystemIsToldAndItsBoxShown()
{
    QFETCH(QString, sobre);
    QFETCH(QString, mensagem);
    QFETCH(QString, status);
    const hostdb::BarcodeSample etiqueta = m_planta->sampleAbout(sobre);
    const qsizetype separador = etiqueta.code.indexOf(QChar(0x1D));
    QVERIFY(separador > 0);
    const QString antesDoLote = etiqueta.code.left(etiqueta.code.lastIndexOf(u"10L"_s, separador));
    const QString semLote = antesDoLote + etiqueta.code.sliced(separador + 1);
    WindowOnTop caixa;
    const QString imagem = u"consulta-gs1-"_s + QString::fromLatin1(QTest::currentDataTag());
    QString titulo;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_ImpressaoEtiquetasMensagem"_s),
                         caixa.checkAndClose(m_tela, imagem, [&titulo](QWidget *janela) {
                             titulo = janela->findChild<korva::ui::Label *>(u"Label1"_s)->caption();
                             return xinput::click(janela->findChild<QWidget *>(u"SpeedButton1"_s));
                         }));

    typeOnScreen(semLote);

    QTRY_VERIFY(caixa.respondida);
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(resposta.seenText(), mensagem);
    QCOMPARE(titulo, u"Caixa "_s + etiqueta.boxNumber + u" localizada"_s);
    QVERIFY2(caixa.falha.isEmpty(), qPrintable(caixa.falha));
    QTRY_VERIFY(!F_ImpressaoEtiquetasMensagem || !F_ImpressaoEtiquetasMensagem->isVisible());
    QCOMPARE(control<QLineEdit>(u"edtCodBar"_s)->text(), etiqueta.boxNumber);
    QCOMPARE(control<korva::ui::Label>(u"txtStatus"_s)->caption(), status);
    KORVA_XINPUT(parkPointer());
    KORVA_VERIFY_DISPLAYED(m_tela, imagem + u"-fechada"_s);
}

void ConsultaDisplayTest::detailScreensShowOverTheInquiryAndCloseByEscape_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("janela");

    QTest::newRow("traceability") << u"B_DetalhesEtiqueta"_s << u"F_ConsultaEtiquetaDetalhe"_s;
    QTest::newRow("storage addresses") << u"lblEndereco"_s << u"F_ConsultaEtiquetaEnderecamento"_s;
}

void ConsultaDisplayTest::detailScreensShowOverTheInquiryAndCloseByEscape()
{
    QFETCH(QString, controle);
    QFETCH(QString, janela);
    // A box with traceability and storage movements.
    readBox(m_planta->sampleAbout(u"a box in stock"_s));
    WindowOnTop detalhe;
    const QString imagem = u"consulta-"_s + janela;
    ModalAnswer resposta(ModalAnswer::byObjectName(janela),
                         detalhe.checkAndClose(m_tela, imagem, [](QWidget *) {
                             return xinput::keys({u"Escape"_s});
                         }));

    QWidget *botao = this->control<QWidget>(controle);
    KORVA_XINPUT(click(botao, QPoint(10, botao->height() / 2)));

    QTRY_VERIFY(detalhe.respondida);
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY2(detalhe.falha.isEmpty(), qPrintable(detalhe.falha));
    QTRY_VERIFY(!m_tela->findChild<QWidget *>(janela));
    KORVA_XINPUT(parkPointer());
    KORVA_VERIFY_DISPLAYED(m_tela, imagem + u"-fechada"_s);
}

void ConsultaDisplayTest::queryModeOpensModalOnTheBoxRead()
{
    m_tela->dispose();
    m_tela = korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr);
    const hostdb::BarcodeSample leitura = m_planta->sampleAbout(u"a sold box"_s);
    QString falha;
    int paineis = 0;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_ConsultaEtiqueta"_s), [&](QWidget *) {
        paineis = historyList()->quantidadePaineis();
        falha = korva::test::displayMismatch(m_tela, u"consulta-modo-consulta"_s);
        if (const QString semFechar = xinput::keys({u"F10"_s}); falha.isEmpty())
            falha = semFechar;
    });

    m_tela->AbrirFormModoConsulta(leitura.code);

    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(paineis, 3);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

KORVA_DISPLAY_TEST_MAIN(ConsultaDisplayTest)
#include "tst_consulta.moc"
