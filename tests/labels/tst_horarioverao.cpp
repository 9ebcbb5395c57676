#include "hostdb/standin/StandInClock.h"
#include "labels/AberturaConsultaEtiqueta.h"
#include "labels/ListaOperacoes.h"
#include "labels/PainelOperacaoDelegate.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/SingleUseForm.h"
#include "tests/labels/GeneratedPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

const QString nomeConsulta = u"F_ConsultaEtiqueta"_s;

// An instant given in UTC, as the workstation's clock in its own zone shows it.
QDateTime atTheWorkstation(QDate dia, QTime hora)
{
    return QDateTime(dia, hora, Qt::UTC).toTimeZone(QTimeZone::systemTimeZone());
}

} // namespace

// The inquiry on the days that started and ended summer time where the plants are (this test runs
// in America/Sao_Paulo): 4 November 2018 had no midnight, 16 February 2019 had 23:00 to 23:59
// twice. A box shows its dates as the database keeps them; the clock check compares the clocks as
// they read, whatever the change did to the hours between them.
class SummerTimeInquiryTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void aReadingShowsTheDatesAsKept_data();
    void aReadingShowsTheDatesAsKept();
    void theClockCheckHoldsAcrossTheSummerTimeChange_data();
    void theClockCheckHoldsAcrossTheSummerTimeChange();

private:
    std::unique_ptr<GeneratedPlant> m_planta;
};

void SummerTimeInquiryTest::initTestCase()
{
    QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("America/Sao_Paulo"));
    m_planta = std::make_unique<GeneratedPlant>();
    // As the module's load-time block sets it.
    korva::db::FormatSettings::global().shortDateFormat = u"dd/mm/yyyy"_s;
    qputenv("ClientName", "SEM-LEITOR-01");
}

void SummerTimeInquiryTest::init()
{
    m_planta->renew();
    GeneratedPlant::setCompany(1);
}

void SummerTimeInquiryTest::cleanup()
{
    DefinirRelogioLocal({});
    hostdb::StandInClock::setWorkstationClock({});
    m_planta->close();
}

void SummerTimeInquiryTest::aReadingShowsTheDatesAsKept_data()
{
    QTest::addColumn<QString>("gravada");
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QString>("diaEHora");

    QTest::newRow("midnight of a day without one")
        << u"2018-11-04 00:00:00"_s << u"04/11/2018"_s << u"04/11/2018 00:00:00"_s;
    QTest::newRow("half past the skipped midnight")
        << u"2018-11-04 00:30:00"_s << u"04/11/2018 00:30:00"_s << u"04/11/2018 00:30:00"_s;
    QTest::newRow("first hour of summer time")
        << u"2018-11-04 01:00:00"_s << u"04/11/2018 01:00:00"_s << u"04/11/2018 01:00:00"_s;
    QTest::newRow("in the hour shown twice")
        << u"2019-02-16 23:30:00"_s << u"16/02/2019 23:30:00"_s << u"16/02/2019 23:30:00"_s;
    QTest::newRow("first midnight after summer time")
        << u"2019-02-17 00:00:00"_s << u"17/02/2019"_s << u"17/02/2019 00:00:00"_s;
}

void SummerTimeInquiryTest::aReadingShowsTheDatesAsKept()
{
    QFETCH(QString, gravada);
    QFETCH(QString, dia);
    QFETCH(QString, diaEHora);
    const hostdb::BarcodeSample leitura = m_planta->sample(u"Vendida"_s);
    const QString data = u"to_date('"_s + gravada + u"', 'YYYY-MM-DD HH24:MI:SS')"_s;
    GeneratedPlant::execute(
        u"update korva_pcp.lote_entrada set data_abate = null, data_producao = "_s + data +
        u", data_etiqueta = "_s + data + u", data_validade = "_s + data +
        u" where numero_caixa = '"_s + leitura.boxNumber + u"'"_s);
    korva::ui::SingleUseForm<TF_ConsultaEtiqueta> tela(
        korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr));
    tela->showNonModal();
    QVERIFY(QTest::qWaitForWindowExposed(tela.get()));

    typeIntoField(tela->findChild<QLineEdit *>(u"edtCodBar"_s), leitura.code);

    const auto texto = [&](const QString &nome) {
        return tela->findChild<korva::ui::Label *>(nome)->caption();
    };
    QCOMPARE(texto(u"txtStatus"_s), u"Vendida"_s);
    QCOMPARE(texto(u"txtDataProducao"_s), dia);
    QCOMPARE(texto(u"txtDataEmissao"_s), diaEHora);
    QCOMPARE(texto(u"txtDataValidade"_s), dia);
    auto *lista = tela->findChild<ListaOperacoes *>(u"ctrlgrdOperacao"_s);
    while (lista->model()->canFetchMore({}))
        lista->model()->fetchMore({});
    const QModelIndex producao = lista->model()->index(lista->model()->rowCount() - 1, 0);
    QCOMPARE(PainelOperacaoDelegate::textoDoControle(producao, u"txtOperacao"_s), u"Produção"_s);
    QCOMPARE(PainelOperacaoDelegate::textoDoControle(producao, u"txtData"_s), dia);
}

void SummerTimeInquiryTest::theClockCheckHoldsAcrossTheSummerTimeChange_data()
{
    QTest::addColumn<QDateTime>("estacao");
    QTest::addColumn<int>("servidorMenosEstacao");
    QTest::addColumn<bool>("abre");

    // 01:30 after the skipped midnight; the server, 2 hours 30 before, reads 22:00 the day before.
    QTest::newRow("3 hours 30 apart on the clocks, 2 hours 30 in time")
        << atTheWorkstation(QDate(2018, 11, 4), QTime(3, 30)) << -9000 << false;
    // 02:00 and 23:00 the day before.
    QTest::newRow("exactly 3 hours apart on the clocks, 2 in time")
        << atTheWorkstation(QDate(2018, 11, 4), QTime(4, 0)) << -7200 << true;
    // 21:00 in summer time; the server, 4 hours later, reads midnight after summer time ended.
    QTest::newRow("exactly 3 hours apart on the clocks, 4 in time")
        << atTheWorkstation(QDate(2019, 2, 16), QTime(23, 0)) << 14400 << true;
    QTest::newRow("3 hours and 1 s apart on the clocks, 4 hours and 1 s in time")
        << atTheWorkstation(QDate(2019, 2, 16), QTime(23, 0)) << 14401 << false;
    // 20:30 in summer time; the server reads 23:00 the second time it comes.
    QTest::newRow("2 hours 30 apart on the clocks, 3 hours 30 in time")
        << atTheWorkstation(QDate(2019, 2, 16), QTime(22, 30)) << 12600 << true;
}

void SummerTimeInquiryTest::theClockCheckHoldsAcrossTheSummerTimeChange()
{
    QFETCH(QDateTime, estacao);
    QFETCH(int, servidorMenosEstacao);
    QFETCH(bool, abre);
    korva::ui::ModuleApplication aplicacao;
    hostdb::StandInClock::setWorkstationClock([=] { return estacao; });
    DefinirRelogioLocal([=] { return estacao; });
    GeneratedPlant::execute(
        u"BEGIN KORVA.PKG_STANDIN.SET_CLOCK_OFFSET(%1); END;"_s.arg(servidorMenosEstacao));
    ModalAnswer resposta(
        [](QWidget *janela) {
            return janela->objectName() == nomeConsulta ||
                   janela->objectName() == u"MessageDialog"_s;
        },
        ModalAnswer::pressKeys({Qt::Key_Escape}));

    AbrirConsultaEtiqueta(true);

    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(resposta.seenObjectName(), abre ? nomeConsulta : u"MessageDialog"_s);
    if (!abre)
        QCOMPARE(resposta.seenText(),
                 u"Data/hora do servidor é muito diferente do computador local."_s);
}

KORVA_TEST_MAIN(SummerTimeInquiryTest)
#include "tst_horarioverao.moc"
