#include "labels/ListaOperacoes.h"
#include "labels/PainelOperacaoDelegate.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "labels/U_ImpressaoEtiquetasMensagem.h"
#include "platform/db/FormatSettings.h"
#include "platform/sound/SoundMonitor.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScreenCursor.h"
#include "platform/ui/SpeedButton.h"
#include "tests/labels/GeneratedPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WorkstationLocale.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

const QString caixaMensagem = u"F_ImpressaoEtiquetasMensagem"_s;

// Answers the reading message box with OK and keeps what it said.
std::unique_ptr<ModalAnswer> answerTheMessage(ModalAnswer::Action antes = {})
{
    ModalAnswer::Action ok = ModalAnswer::clickButton(u"SpeedButton1"_s);
    return std::make_unique<ModalAnswer>(ModalAnswer::byObjectName(caixaMensagem),
                                         antes ? ModalAnswer::then(antes, ok) : ok);
}

// The screen with the message box drawn over it where it stands, centred on the screen.
void renderWithTheMessage(QWidget *tela, QWidget *caixa, const QString &nome)
{
    QPixmap imagem = tela->grab();
    QPainter pintor(&imagem);
    const QPoint canto = caixa->mapToGlobal(QPoint()) - tela->mapToGlobal(QPoint());
    pintor.drawPixmap(canto, caixa->grab());
    pintor.end();
    imagem.save(korva::test::renderPath(nome));
}

} // namespace

class ConsultaTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void withoutAReaderTypingIsTheOnlyWay();
    void aFoundBoxShowsItsDataStatusColourAndHistory_data();
    void aFoundBoxShowsItsDataStatusColourAndHistory();
    void aProducedShippedInvoicedBoxShowsThreePanels();
    void selectingAPanelChangesOnlyTheStatusText();
    void aBlockedThenUnblockedBoxShowsBothEventsOnF9();
    void aBoxOnlyAmongTheReversedIsShownAsDeleted();
    void aRefusedReadingShowsItsMessageAndLeavesTheHistory_data();
    void aRefusedReadingShowsItsMessageAndLeavesTheHistory();
    void theFactoryCodeStaysOnlyWhereTheCompanyPrintsIt_data();
    void theFactoryCodeStaysOnlyWhereTheCompanyPrintsIt();
    void enterReadsOnlyOnce();
    void leavingTheFieldReadsTheTypedText();
    void f9WithAnEmptyFieldClearsWithoutAMessage();
    void f9ReadsTheCurrentBoxAgain();
    void f9FindsTheBoxWithBlanksAroundItsNumber_data();
    void f9FindsTheBoxWithBlanksAroundItsNumber();
    void weightsUseTheWorkstationsSeparators();
    void weightsInTheSeparatorsOfEachLocale_data();
    void weightsInTheSeparatorsOfEachLocale();
    void aMessageAlreadyUpHasItsTextReplaced();
    void closesByItsKeys_data();
    void closesByItsKeys();
    void theAddressChangesUnderTheMouse();
    void theAddressOpensTheStorageHistory_data();
    void theAddressOpensTheStorageHistory();
    void detailsOpensTheTraceability();
    void disabledDetailsOpensNothing();
    void queryModeShowsTheBoxReadOnly();
    void queryModeWithABlankNumberDoesNotOpen_data();
    void queryModeWithABlankNumberDoesNotOpen();

private:
    TF_ConsultaEtiqueta *openInquiry();
    void typeIntoField(const QString &codigo)
    {
        ::typeIntoField(control<QLineEdit>(u"edtCodBar"_s), codigo);
    }
    // Reads a code that brings up the message box, answers it and returns its message; with an
    // image name, renders the screen with the box up.
    QString readWithMessage(const QString &codigo, const QString &imagem = {});
    static void execute(const QString &comando) { GeneratedPlant::execute(comando); }
    static void setCompany(int empresa) { GeneratedPlant::setCompany(empresa); }
    hostdb::BarcodeSample sample(const QString &esperado) const
    {
        return m_planta->sample(esperado);
    }
    template <typename T> T *control(const QString &nome) const
    {
        T *encontrado = m_tela->findChild<T *>(nome);
        if (!encontrado)
            qFatal("no control %s", qPrintable(nome));
        return encontrado;
    }
    QString shownText(const QString &nome) const;
    QStringList historyLines() const;

    std::unique_ptr<GeneratedPlant> m_planta;
    TF_ConsultaEtiqueta *m_tela = nullptr;
};

void ConsultaTest::initTestCase()
{
    m_planta = std::make_unique<GeneratedPlant>();
    // As the module's load-time block sets it.
    korva::db::FormatSettings::global().shortDateFormat = u"dd/mm/yyyy"_s;
    // A workstation without device parameters: typing is the only way in.
    qputenv("ClientName", "SEM-LEITOR-01");
}

void ConsultaTest::init()
{
    m_planta->renew();
    setCompany(1);
    korva::sound::SoundMonitor::reset();
    m_tela = openInquiry();
}

void ConsultaTest::cleanup()
{
    if (m_tela)
        m_tela->dispose();
    m_tela = nullptr;
    m_planta->close();
    korva::ui::ScreenCursor::set(korva::ui::Cursor::Default);
}

TF_ConsultaEtiqueta *ConsultaTest::openInquiry()
{
    auto *tela = korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr);
    tela->showNonModal();
    if (!QTest::qWaitForWindowExposed(tela))
        qWarning("the inquiry window was not exposed");
    return tela;
}

QString ConsultaTest::shownText(const QString &nome) const
{
    return m_tela->findChild<korva::ui::Label *>(nome)->caption();
}

QStringList ConsultaTest::historyLines() const
{
    auto *lista = control<ListaOperacoes>(u"ctrlgrdOperacao"_s);
    while (lista->model()->canFetchMore({}))
        lista->model()->fetchMore({});
    QStringList linhas;
    for (int linha = 0; linha < lista->model()->rowCount(); ++linha) {
        const QModelIndex indice = lista->model()->index(linha, 0);
        linhas << PainelOperacaoDelegate::textoDoControle(indice, u"DBText1"_s) + u' ' +
                      PainelOperacaoDelegate::textoDoControle(indice, u"txtOperacao"_s);
    }
    return linhas;
}

QString ConsultaTest::readWithMessage(const QString &codigo, const QString &imagem)
{
    const auto resposta = answerTheMessage([this, imagem](QWidget *caixa) {
        if (!imagem.isEmpty())
            renderWithTheMessage(m_tela, caixa, imagem);
    });
    typeIntoField(codigo);
    if (!resposta->ok())
        qWarning("%s", qPrintable(resposta->failure()));
    return resposta->seenText();
}

void ConsultaTest::withoutAReaderTypingIsTheOnlyWay()
{
    auto *manual = control<korva::ui::CheckBox>(u"cbCodBarManual"_s);
    auto *campo = control<QLineEdit>(u"edtCodBar"_s);
    QVERIFY(manual->isChecked());
    QVERIFY(!manual->isEnabled());
    QVERIFY(campo->isEnabled());
    QCOMPARE(campo->palette().color(QPalette::Base),
             korva::ui::systemColor(korva::ui::SystemColor::clWindow));
    QVERIFY(!control<korva::ui::Panel>(u"pnlStatus"_s)->isVisible());
    QVERIFY(!control<korva::ui::SpeedButton>(u"B_DetalhesEtiqueta"_s)->isEnabled());
    QCOMPARE(shownText(u"lblEndereco"_s), QString());
}

void ConsultaTest::aFoundBoxShowsItsDataStatusColourAndHistory_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("cor");

    const QColor verde(0, 128, 0), vermelho(255, 0, 0), cinza(128, 128, 128);
    QTest::newRow("30-character layout, sold") << u"Vendida"_s << cinza;
    QTest::newRow("44-character layout, in stock") << u"Produzida"_s << verde;
    QTest::newRow("20-character layout, unblocked") << u"Desbloqueada"_s << verde;
    QTest::newRow("12-character layout, blocked") << u"Bloqueada"_s << vermelho;
    QTest::newRow("sent to storage") << u"Armazenada"_s << cinza;
    QTest::newRow("returned, two records") << u"Devolvida"_s << verde;
}

void ConsultaTest::aFoundBoxShowsItsDataStatusColourAndHistory()
{
    QFETCH(QString, status);
    QFETCH(QColor, cor);
    const hostdb::BarcodeSample leitura = sample(status);

    typeIntoField(leitura.code);

    auto *campo = control<QLineEdit>(u"edtCodBar"_s);
    QCOMPARE(campo->text(), leitura.boxNumber);
    QVERIFY(!shownText(u"txtProduto"_s).isEmpty());
    QVERIFY(!shownText(u"txtLote"_s).isEmpty());
    const QRegularExpression tresDecimais(u"^\\d[\\d\\.,]*[\\.,]\\d{3}$"_s);
    for (const QString &peso : {u"txtPesoBruto"_s, u"txtTara"_s, u"txtPesoLiquido"_s})
        QVERIFY2(tresDecimais.match(shownText(peso)).hasMatch(), qPrintable(shownText(peso)));
    QCOMPARE(shownText(u"txtStatus"_s), status);
    auto *painel = control<korva::ui::Panel>(u"pnlStatus"_s);
    QVERIFY(painel->isVisible());
    QCOMPARE(painel->color(), cor);
    QVERIFY(control<korva::ui::SpeedButton>(u"B_DetalhesEtiqueta"_s)->isEnabled());

    const QStringList historico = historyLines();
    QVERIFY(!historico.isEmpty());
    QVERIFY2(historico.first().startsWith(QString::number(historico.size()) + u' '),
             qPrintable(historico.join(u" | "_s)));
    QCOMPARE(korva::sound::SoundMonitor::plays() + korva::sound::SoundMonitor::beeps(), 1);
    QVERIFY(!F_ImpressaoEtiquetasMensagem || !F_ImpressaoEtiquetasMensagem->isVisible());
}

void ConsultaTest::aProducedShippedInvoicedBoxShowsThreePanels()
{
    typeIntoField(sample(u"Vendida"_s).code);

    QCOMPARE(historyLines(), QStringList({u"3 Faturamento"_s, u"2 Expedição"_s, u"1 Produção"_s}));
    QCOMPARE(shownText(u"txtStatus"_s), u"Vendida"_s);
    korva::test::renderToPng(m_tela, korva::test::renderPath(u"consulta-encontrada"_s));
}

void ConsultaTest::selectingAPanelChangesOnlyTheStatusText()
{
    typeIntoField(sample(u"Vendida"_s).code);
    auto *lista = control<ListaOperacoes>(u"ctrlgrdOperacao"_s);

    historyLines();
    const QRect segundo = lista->visualRect(lista->model()->index(1, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, segundo.center());

    QCOMPARE(shownText(u"txtStatus"_s), u"Expedida"_s);
    QCOMPARE(control<korva::ui::Panel>(u"pnlStatus"_s)->color(), QColor(128, 128, 128));
    QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(shownText(u"txtStatus"_s), u"Produzida"_s);
}

void ConsultaTest::aBlockedThenUnblockedBoxShowsBothEventsOnF9()
{
    const hostdb::BarcodeSample bloqueada = sample(u"Bloqueada"_s);
    typeIntoField(bloqueada.code);
    QCOMPARE(shownText(u"txtStatus"_s), u"Bloqueada"_s);
    QCOMPARE(control<korva::ui::Panel>(u"pnlStatus"_s)->color(), QColor(255, 0, 0));

    execute(u"insert into korva_pcp.hist_bloqueio_lote_entrada (id_hist_bloqueio_lote_entrada, "
            "bloqueado, data_operacao, id_lote_entrada, id_motivo_bloqueio, id_setor_industria, "
            "usuario) select 900000, 0, h.data_operacao + 1, h.id_lote_entrada, "
            "h.id_motivo_bloqueio, h.id_setor_industria, 'QUALIDADE02' "
            "from korva_pcp.hist_bloqueio_lote_entrada h, korva_pcp.lote_entrada l "
            "where h.id_lote_entrada = l.id_lote_entrada and l.numero_caixa = '"_s +
            bloqueada.boxNumber + u"'"_s);
    QTest::keyClick(m_tela, Qt::Key_F9);

    QCOMPARE(shownText(u"txtStatus"_s), u"Desbloqueada"_s);
    QCOMPARE(control<korva::ui::Panel>(u"pnlStatus"_s)->color(), QColor(0, 128, 0));
    const QStringList historico = historyLines();
    QVERIFY2(historico.size() >= 2, qPrintable(historico.join(u" | "_s)));
    QVERIFY2(historico.at(0).endsWith(u"Produção Desbloqueada"_s), qPrintable(historico.at(0)));
    QVERIFY2(historico.at(1).endsWith(u"Produção Bloqueada"_s), qPrintable(historico.at(1)));
}

void ConsultaTest::aBoxOnlyAmongTheReversedIsShownAsDeleted()
{
    execute(u"update korva_pcp.lote_entrada_estorno set numero_caixa = '777000001' "
            "where id_lote_entrada = (select min(id_lote_entrada) from "
            "korva_pcp.lote_entrada_estorno where id_recepcao_produto is not null)"_s);

    // The 12-character layout: box number in the first nine, the factory code after it.
    typeIntoField(u"777000001001"_s);

    QCOMPARE(control<QLineEdit>(u"edtCodBar"_s)->text(), u"777000001"_s);
    QVERIFY(!shownText(u"txtProduto"_s).isEmpty());
    QVERIFY(!shownText(u"txtAlmoxarifado"_s).isEmpty());
    QCOMPARE(shownText(u"txtStatus"_s), u"Excluída"_s);
    QCOMPARE(control<korva::ui::Panel>(u"pnlStatus"_s)->color(), QColor(255, 0, 0));
    QVERIFY2(historyLines().first().endsWith(u"Excluída - Recepção de Produtos"_s),
             qPrintable(historyLines().join(u" | "_s)));
}

void ConsultaTest::aRefusedReadingShowsItsMessageAndLeavesTheHistory_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("campoMantido");
    QTest::addColumn<bool>("dadosMantidos");
    QTest::addColumn<QString>("imagem");

    QTest::newRow("too short for its layout")
        << sample(u"Código de barra inválido !"_s).code << u"Código de barra inválido !"_s << true
        << true << QString();
    QTest::newRow("no such box") << sample(u"Caixa não localizada !"_s).code
                                 << u"Caixa não localizada !"_s << false << false
                                 << u"consulta-com-mensagem"_s;
    QTest::newRow("typed code without a layout")
        << u"1234567"_s << u"Caixa não localizada !"_s << false << false << QString();
    QTest::newRow("blanks around a code without a layout")
        << u"  1234567 "_s << u"Caixa não localizada !"_s << false << false << QString();
}

void ConsultaTest::aRefusedReadingShowsItsMessageAndLeavesTheHistory()
{
    QFETCH(QString, codigo);
    QFETCH(QString, mensagem);
    QFETCH(bool, campoMantido);
    QFETCH(bool, dadosMantidos);
    QFETCH(QString, imagem);
    typeIntoField(sample(u"Vendida"_s).code);
    const QString produto = shownText(u"txtProduto"_s);
    const QStringList historico = historyLines();
    korva::sound::SoundMonitor::reset();

    QCOMPARE(readWithMessage(codigo, imagem), mensagem);

    QCOMPARE(control<QLineEdit>(u"edtCodBar"_s)->text(), campoMantido ? codigo : QString());
    QCOMPARE(shownText(u"txtProduto"_s), dadosMantidos ? produto : QString());
    QCOMPARE(control<korva::ui::SpeedButton>(u"B_DetalhesEtiqueta"_s)->isEnabled(), dadosMantidos);
    QCOMPARE(historyLines(), historico);
    QCOMPARE(shownText(u"txtStatus"_s), u"Vendida"_s);
    // The box's error sound only: no success sound.
    QCOMPARE(korva::sound::SoundMonitor::plays() + korva::sound::SoundMonitor::beeps(), 1);
}

void ConsultaTest::theFactoryCodeStaysOnlyWhereTheCompanyPrintsIt_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("numeroCaixa");

    QTest::newRow("company without the factory code") << 1 << u"001000006"_s;
    QTest::newRow("company printing the factory code") << 2 << u"001000006001"_s;
    QTest::newRow("company without label numbering") << 3 << u"001000006"_s;
}

void ConsultaTest::theFactoryCodeStaysOnlyWhereTheCompanyPrintsIt()
{
    QFETCH(int, empresa);
    QFETCH(QString, numeroCaixa);
    execute(u"update korva_pcp.lote_entrada set numero_caixa = '"_s + numeroCaixa +
            u"' where numero_caixa = '001000006'"_s);
    setCompany(empresa);

    typeIntoField(u"001000006001"_s);

    QCOMPARE(control<QLineEdit>(u"edtCodBar"_s)->text(), numeroCaixa);
    QCOMPARE(shownText(u"txtStatus"_s), u"Bloqueada"_s);
}

void ConsultaTest::enterReadsOnlyOnce()
{
    const hostdb::BarcodeSample leitura = sample(u"Vendida"_s);
    const auto nenhumaMensagem = answerTheMessage();

    typeIntoField(leitura.code);
    QTest::qWait(200);

    QVERIFY(!nenhumaMensagem->ok());
    auto *campo = control<QLineEdit>(u"edtCodBar"_s);
    QVERIFY(!campo->hasFocus());
    QCOMPARE(campo->text(), leitura.boxNumber);
    QCOMPARE(korva::sound::SoundMonitor::plays() + korva::sound::SoundMonitor::beeps(), 1);

    // Enter again goes round to the field, ready for the next code to replace the box number.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(campo->hasFocus());
    QCOMPARE(campo->selectedText(), leitura.boxNumber);
}

void ConsultaTest::leavingTheFieldReadsTheTypedText()
{
    const hostdb::BarcodeSample leitura = sample(u"Produzida"_s);
    auto *campo = control<QLineEdit>(u"edtCodBar"_s);
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClicks(campo, leitura.code);

    QTest::keyClick(campo, Qt::Key_Tab);

    QCOMPARE(campo->text(), leitura.boxNumber);
    QCOMPARE(shownText(u"txtStatus"_s), u"Produzida"_s);
}

void ConsultaTest::f9WithAnEmptyFieldClearsWithoutAMessage()
{
    typeIntoField(sample(u"Vendida"_s).code);
    auto *campo = control<QLineEdit>(u"edtCodBar"_s);
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Delete);
    const auto nenhumaMensagem = answerTheMessage();

    QTest::keyClick(campo, Qt::Key_F9);
    QTest::qWait(200);

    QVERIFY(!nenhumaMensagem->ok());
    QCOMPARE(shownText(u"txtProduto"_s), QString());
    QCOMPARE(shownText(u"txtPesoLiquido"_s), QString());
    QCOMPARE(shownText(u"lblEndereco"_s), QString());
    QVERIFY(!control<korva::ui::SpeedButton>(u"B_DetalhesEtiqueta"_s)->isEnabled());
    QCOMPARE(historyLines().size(), 3);
}

void ConsultaTest::f9ReadsTheCurrentBoxAgain()
{
    const hostdb::BarcodeSample leitura = sample(u"Vendida"_s);
    typeIntoField(leitura.code);
    execute(u"update korva_pcp.lote_entrada set peso = 1.5 where numero_caixa = '"_s +
            leitura.boxNumber + u"'"_s);

    QTest::keyClick(m_tela, Qt::Key_F9);

    const QString decimal(korva::db::FormatSettings::global().decimalSeparator);
    QCOMPARE(shownText(u"txtPesoLiquido"_s), u"1"_s + decimal + u"500"_s);
}

void ConsultaTest::f9FindsTheBoxWithBlanksAroundItsNumber_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    QTest::newRow("blanks before and after") << u"  "_s << u" "_s;
    QTest::newRow("a blank after") << QString() << u" "_s;
}

void ConsultaTest::f9FindsTheBoxWithBlanksAroundItsNumber()
{
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    const hostdb::BarcodeSample leitura = sample(u"Vendida"_s);
    auto *campo = control<QLineEdit>(u"edtCodBar"_s);
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClicks(campo, antes + leitura.boxNumber + depois);
    const auto nenhumaMensagem = answerTheMessage();

    QTest::keyClick(campo, Qt::Key_F9);
    QTest::qWait(200);

    QVERIFY(!nenhumaMensagem->ok());
    QCOMPARE(shownText(u"txtStatus"_s), u"Vendida"_s);
    QVERIFY(control<korva::ui::SpeedButton>(u"B_DetalhesEtiqueta"_s)->isEnabled());
    QVERIFY(!historyLines().isEmpty());
}

void ConsultaTest::weightsUseTheWorkstationsSeparators()
{
    const hostdb::BarcodeSample leitura = sample(u"Produzida"_s);
    execute(u"update korva_pcp.lote_entrada set peso = 12345.678, tara_total = 0.5 "
            "where numero_caixa = '"_s +
            leitura.boxNumber + u"'"_s);

    typeIntoField(leitura.code);

    const korva::db::FormatSettings &formato = korva::db::FormatSettings::global();
    const QString milhar(formato.thousandSeparator), decimal(formato.decimalSeparator);
    QCOMPARE(shownText(u"txtPesoLiquido"_s), u"12"_s + milhar + u"345"_s + decimal + u"678"_s);
    QCOMPARE(shownText(u"txtPesoBruto"_s), u"12"_s + milhar + u"346"_s + decimal + u"178"_s);
    QCOMPARE(shownText(u"txtTara"_s), u"0"_s + decimal + u"500"_s);
}

void ConsultaTest::weightsInTheSeparatorsOfEachLocale_data()
{
    QTest::addColumn<QLocale>("local");
    QTest::addColumn<bool>("doProcesso");
    QTest::addColumn<QString>("peso");
    QTest::addColumn<QString>("tara");
    QTest::addColumn<QString>("liquido");
    QTest::addColumn<QString>("bruto");
    QTest::addColumn<QString>("taraMostrada");

    // Weights as the database keeps them, and as a Brazilian workstation shows them.
    const struct
    {
        const char *caso;
        const char *peso;
        const char *tara;
        QString liquido;
        QString bruto;
        QString taraMostrada;
    } casos[] = {
        {"thousands", "12345.678", "0.5", u"12.345,678"_s, u"12.346,178"_s, u"0,500"_s},
        {"millions", "1234567.891", "12.3", u"1.234.567,891"_s, u"1.234.580,191"_s, u"12,300"_s},
        {"below one, no tare", "0.25", "0", u"0,250"_s, u"0,250"_s, u"0,000"_s},
        {"rounded to grams", "999.9996", "0.0004", u"1.000,000"_s, u"1.000,000"_s, u"0,000"_s},
    };
    for (const korva::test::CheckedLocale &local : korva::test::checkedLocales()) {
        for (const auto &caso : casos) {
            QTest::addRow("%s, %s", local.name.constData(), caso.caso)
                << local.locale << local.own << QString::fromLatin1(caso.peso)
                << QString::fromLatin1(caso.tara)
                << korva::test::inSeparatorsOf(caso.liquido, local.locale)
                << korva::test::inSeparatorsOf(caso.bruto, local.locale)
                << korva::test::inSeparatorsOf(caso.taraMostrada, local.locale);
        }
    }
}

void ConsultaTest::weightsInTheSeparatorsOfEachLocale()
{
    QFETCH(QLocale, local);
    QFETCH(bool, doProcesso);
    QFETCH(QString, peso);
    QFETCH(QString, tara);
    std::optional<korva::test::WorkstationLocale> estacao;
    if (!doProcesso)
        estacao.emplace(local);
    const hostdb::BarcodeSample leitura = sample(u"Produzida"_s);
    execute(u"update korva_pcp.lote_entrada set peso = "_s + peso + u", tara_total = "_s + tara +
            u" where numero_caixa = '"_s + leitura.boxNumber + u"'"_s);

    typeIntoField(leitura.code);

    QTEST(shownText(u"txtPesoLiquido"_s), "liquido");
    QTEST(shownText(u"txtPesoBruto"_s), "bruto");
    QTEST(shownText(u"txtTara"_s), "taraMostrada");
}

void ConsultaTest::aMessageAlreadyUpHasItsTextReplaced()
{
    const QString invalido = sample(u"Código de barra inválido !"_s).code;
    const QString inexistente = sample(u"Caixa não localizada !"_s).code;
    auto *campo = control<QLineEdit>(u"edtCodBar"_s);
    QString textoTrocado;
    int caixasAbertas = 0;
    // While the box is up, a second reading arrives at the field and fails as well.
    ModalAnswer resposta(ModalAnswer::byObjectName(caixaMensagem),
                         ModalAnswer::then(
                             [&](QWidget *janela) {
                                 campo->setText(inexistente);
                                 QTest::keyClick(campo, Qt::Key_Return);
                                 textoTrocado =
                                     janela->findChild<korva::ui::Panel *>(u"Panel1"_s)->caption();
                                 for (QWidget *topo : QApplication::topLevelWidgets())
                                     caixasAbertas +=
                                         topo->objectName() == caixaMensagem && topo->isVisible();
                             },
                             ModalAnswer::clickButton(u"SpeedButton1"_s)));
    const auto segunda = std::make_unique<ModalAnswer>(
        ModalAnswer::byObjectName(caixaMensagem), ModalAnswer::clickButton(u"SpeedButton1"_s), 800);

    typeIntoField(invalido);

    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(resposta.seenText(), u"Código de barra inválido !"_s);
    QCOMPARE(textoTrocado, u"Caixa não localizada !"_s);
    QCOMPARE(caixasAbertas, 1);
    QVERIFY(!segunda->ok());
    QCOMPARE(campo->text(), QString());
}

void ConsultaTest::closesByItsKeys_data()
{
    QTest::addColumn<int>("tecla");
    QTest::newRow("F10") << int(Qt::Key_F10);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void ConsultaTest::closesByItsKeys()
{
    QFETCH(int, tecla);
    typeIntoField(sample(u"Vendida"_s).code);

    QTest::keyClick(control<QLineEdit>(u"edtCodBar"_s), Qt::Key(tecla));

    QTRY_VERIFY(!m_tela->isVisible());
}

void ConsultaTest::theAddressChangesUnderTheMouse()
{
    auto *endereco = control<korva::ui::Label>(u"lblEndereco"_s);
    QEvent entrar(QEvent::Enter);
    QApplication::sendEvent(endereco, &entrar);
    QCOMPARE(korva::ui::ScreenCursor::current(), korva::ui::Cursor::Default);

    typeIntoField(sample(u"Produzida"_s).code);
    QVERIFY(!endereco->caption().isEmpty());
    QApplication::sendEvent(endereco, &entrar);
    QCOMPARE(korva::ui::ScreenCursor::current(), korva::ui::Cursor::HandPoint);
    QVERIFY(endereco->font().bold());
    QVERIFY(endereco->font().underline());

    QEvent sair(QEvent::Leave);
    QApplication::sendEvent(endereco, &sair);
    QCOMPARE(korva::ui::ScreenCursor::current(), korva::ui::Cursor::Default);
    QVERIFY(!endereco->font().bold());
    QVERIFY(endereco->font().underline());
}

void ConsultaTest::theAddressOpensTheStorageHistory_data()
{
    QTest::addColumn<bool>("comMovimentos");
    QTest::addColumn<QString>("janela");

    QTest::newRow("with address movements") << true << u"F_ConsultaEtiquetaEnderecamento"_s;
    QTest::newRow("without address movements") << false << caixaMensagem;
}

void ConsultaTest::theAddressOpensTheStorageHistory()
{
    QFETCH(bool, comMovimentos);
    QFETCH(QString, janela);
    const hostdb::BarcodeSample leitura = sample(u"Produzida"_s);
    if (!comMovimentos) {
        execute(u"delete korva_pcp.enderecamento_caixa where id_lote_entrada in (select "
                "id_lote_entrada from korva_pcp.lote_entrada where numero_caixa = '"_s +
                leitura.boxNumber + u"')"_s);
    }
    typeIntoField(leitura.code);
    ModalAnswer resposta(ModalAnswer::byObjectName(janela),
                         ModalAnswer::pressKeys({Qt::Key_Escape}));

    QTest::mouseClick(control<korva::ui::Label>(u"lblEndereco"_s), Qt::LeftButton);

    KORVA_VERIFY_ANSWERED(resposta);
    if (!comMovimentos)
        QCOMPARE(resposta.seenText(), u"Etiqueta sem Histórico de Endereçamento!"_s);
    QTRY_VERIFY(!m_tela->findChild<QWidget *>(u"F_ConsultaEtiquetaEnderecamento"_s));
}

void ConsultaTest::detailsOpensTheTraceability()
{
    typeIntoField(sample(u"Vendida"_s).code);
    ModalAnswer resposta(
        [](QWidget *janela) {
            return janela->objectName() == u"F_ConsultaEtiquetaDetalhe"_s ||
                   janela->objectName() == u"MessageDialog"_s;
        },
        ModalAnswer::pressKeys({Qt::Key_Escape}));

    QTest::mouseClick(control<korva::ui::SpeedButton>(u"B_DetalhesEtiqueta"_s), Qt::LeftButton);

    KORVA_VERIFY_ANSWERED(resposta);
    QTRY_VERIFY(!m_tela->findChild<QWidget *>(u"F_ConsultaEtiquetaDetalhe"_s));
}

void ConsultaTest::disabledDetailsOpensNothing()
{
    const auto nenhuma = std::make_unique<ModalAnswer>(
        ModalAnswer::anyModal(), ModalAnswer::pressKeys({Qt::Key_Escape}), 300);

    QTest::mouseClick(control<korva::ui::SpeedButton>(u"B_DetalhesEtiqueta"_s), Qt::LeftButton);
    QTest::qWait(400);

    QVERIFY(!nenhuma->ok());
}

void ConsultaTest::queryModeShowsTheBoxReadOnly()
{
    m_tela->dispose();
    m_tela = korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr);
    const hostdb::BarcodeSample leitura = sample(u"Vendida"_s);
    QString campoTexto, produto, endereco, status, pesoDepoisDeF9;
    bool somenteLeitura = false, localizarVisivel = true, manualHabilitado = true;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_ConsultaEtiqueta"_s), [&](QWidget *) {
        campoTexto = control<QLineEdit>(u"edtCodBar"_s)->text();
        somenteLeitura = control<QLineEdit>(u"edtCodBar"_s)->isReadOnly();
        localizarVisivel = control<korva::ui::SpeedButton>(u"btnLocalizar"_s)->isVisible();
        manualHabilitado = control<korva::ui::CheckBox>(u"cbCodBarManual"_s)->isEnabled();
        produto = shownText(u"txtProduto"_s);
        endereco = shownText(u"lblEndereco"_s);
        status = shownText(u"txtStatus"_s);
        korva::test::renderToPng(m_tela, korva::test::renderPath(u"consulta-modo-consulta"_s));
        // F9 still looks the box up again, with its button hidden.
        execute(u"update korva_pcp.lote_entrada set peso = 2.5 where numero_caixa = '"_s +
                leitura.boxNumber + u"'"_s);
        QTest::keyClick(control<QLineEdit>(u"edtCodBar"_s), Qt::Key_F9);
        pesoDepoisDeF9 = shownText(u"txtPesoLiquido"_s);
        QTest::keyClick(control<QLineEdit>(u"edtCodBar"_s), Qt::Key_Escape);
    });

    m_tela->AbrirFormModoConsulta(leitura.code);

    KORVA_VERIFY_ANSWERED(resposta);
    // The label read and cut during the show step.
    QCOMPARE(campoTexto, leitura.boxNumber);
    QVERIFY(somenteLeitura);
    QVERIFY(!localizarVisivel);
    QVERIFY(!manualHabilitado);
    QVERIFY(!produto.isEmpty());
    QCOMPARE(endereco, QString());
    QCOMPARE(status, u"Vendida"_s);
    QCOMPARE(pesoDepoisDeF9,
             u"2"_s + korva::db::FormatSettings::global().decimalSeparator + u"500"_s);
    // In query mode the player is never enabled.
    QCOMPARE(korva::sound::SoundMonitor::beeps(), 1);
}

void ConsultaTest::queryModeWithABlankNumberDoesNotOpen_data()
{
    QTest::addColumn<QString>("numero");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << u"   "_s;
    QTest::newRow("line end") << u"\r\n"_s;
}

void ConsultaTest::queryModeWithABlankNumberDoesNotOpen()
{
    QFETCH(QString, numero);
    m_tela->dispose();
    m_tela = korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr);
    const auto nenhuma = std::make_unique<ModalAnswer>(
        ModalAnswer::anyModal(), ModalAnswer::pressKeys({Qt::Key_Escape}), 300);

    m_tela->AbrirFormModoConsulta(numero);
    QTest::qWait(400);

    QVERIFY(!nenhuma->ok());
    QVERIFY(!m_tela->isVisible());
}

KORVA_TEST_MAIN(ConsultaTest)
#include "tst_consulta.moc"
