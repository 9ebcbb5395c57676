#include "data/U_KORVA.h"
#include "hostdb/standin/StandInClock.h"
#include "labels/AberturaConsultaEtiqueta.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "labels/U_ImpressaoEtiquetasMensagem.h"
#include "platform/ui/ModuleApplication.h"
#include "tests/labels/GeneratedPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

const QString nomeConsulta = u"F_ConsultaEtiqueta"_s;

QList<TF_ConsultaEtiqueta *> openInquiries()
{
    QList<TF_ConsultaEtiqueta *> telas;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (auto *tela = qobject_cast<TF_ConsultaEtiqueta *>(janela))
            telas << tela;
    }
    return telas;
}

// The server's clock has whole seconds: starting right after one begins, the export's two clock
// readings fall into the same second.
void waitForTheStartOfASecond()
{
    const QTime agora = QTime::currentTime();
    if (agora.msec() > 200)
        QTest::qSleep(1000 - agora.msec() + 5);
}

} // namespace

class ConsultaAberturaTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnlyWithinThreeHoursOfTheServersClock_data();
    void opensOnlyWithinThreeHoursOfTheServersClock();
    void nonModalSkipsTheClockCheckAndStaysWithTheApplication();
    void anUnreadableServerClockShowsNoScreen_data();
    void anUnreadableServerClockShowsNoScreen();
    void theMessageBoxOutlivesTheScreenThatMadeIt();

private:
    std::unique_ptr<GeneratedPlant> m_planta;
    std::unique_ptr<korva::ui::ModuleApplication> m_aplicacao;
};

void ConsultaAberturaTest::initTestCase()
{
    m_planta = std::make_unique<GeneratedPlant>();
    qputenv("ClientName", "SEM-LEITOR-01");
}

void ConsultaAberturaTest::init()
{
    m_planta->renew();
    GeneratedPlant::setCompany(1);
    m_aplicacao = std::make_unique<korva::ui::ModuleApplication>();
}

void ConsultaAberturaTest::cleanup()
{
    DefinirRelogioLocal({});
    hostdb::StandInClock::setWorkstationClock({});
    m_aplicacao.reset();
    m_planta->close();
    QVERIFY(openInquiries().isEmpty());
}

void ConsultaAberturaTest::opensOnlyWithinThreeHoursOfTheServersClock_data()
{
    QTest::addColumn<qint64>("localMenosServidorMs");
    QTest::addColumn<bool>("servidorMovido");
    QTest::addColumn<bool>("abre");

    constexpr qint64 tresHoras = 3LL * 60 * 60 * 1000;
    QTest::newRow("same time") << 0LL << false << true;
    QTest::newRow("local exactly 3 hours ahead") << tresHoras << false << true;
    QTest::newRow("local 3 hours and 1 s ahead") << tresHoras + 1000 << false << false;
    QTest::newRow("server exactly 3 hours ahead") << -tresHoras << false << true;
    QTest::newRow("server 3 hours and 1 s ahead") << -tresHoras - 1000 << false << false;
    // The server's own clock moved, both clocks otherwise held at one instant.
    QTest::newRow("server's clock exactly 3 hours ahead") << -tresHoras << true << true;
    QTest::newRow("server's clock 3 hours and 1 s ahead") << -tresHoras - 1000 << true << false;
    QTest::newRow("server's clock exactly 3 hours behind") << tresHoras << true << true;
    QTest::newRow("server's clock 3 hours and 1 s behind") << tresHoras + 1000 << true << false;
}

void ConsultaAberturaTest::opensOnlyWithinThreeHoursOfTheServersClock()
{
    QFETCH(qint64, localMenosServidorMs);
    QFETCH(bool, servidorMovido);
    QFETCH(bool, abre);
    if (servidorMovido) {
        const QDateTime instante(QDate(2026, 12, 31), QTime(22, 30, 0));
        hostdb::StandInClock::setWorkstationClock([=] { return instante; });
        DefinirRelogioLocal([=] { return instante; });
        GeneratedPlant::execute(u"BEGIN KORVA.PKG_STANDIN.SET_CLOCK_OFFSET(%1); END;"_s.arg(
            -localMenosServidorMs / 1000));
    } else {
        DefinirRelogioLocal([=] { return GetDataHoraServidor().addMSecs(localMenosServidorMs); });
        waitForTheStartOfASecond();
    }
    bool modal = false;
    ModalAnswer resposta(
        [](QWidget *janela) {
            return janela->objectName() == nomeConsulta ||
                   janela->objectName() == u"MessageDialog"_s;
        },
        ModalAnswer::then([&](QWidget *janela) { modal = janela->isModal(); },
                          ModalAnswer::pressKeys({Qt::Key_Escape})));

    AbrirConsultaEtiqueta(true);

    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(resposta.seenObjectName(), abre ? nomeConsulta : u"MessageDialog"_s);
    QVERIFY(modal);
    if (!abre)
        QCOMPARE(resposta.seenText(),
                 u"Data/hora do servidor é muito diferente do computador local."_s);
    // Destroyed after the call, whichever way it went.
    QTRY_VERIFY(openInquiries().isEmpty());
}

void ConsultaAberturaTest::nonModalSkipsTheClockCheckAndStaysWithTheApplication()
{
    DefinirRelogioLocal([] { return GetDataHoraServidor().addDays(-1); });
    const auto nenhumAviso = std::make_unique<ModalAnswer>(
        ModalAnswer::byObjectName(u"MessageDialog"_s), ModalAnswer::clickButton(u"OK"_s), 300);

    AbrirConsultaEtiqueta(false);
    QTest::qWait(400);

    QVERIFY(!nenhumAviso->ok());
    const QList<TF_ConsultaEtiqueta *> telas = openInquiries();
    QCOMPARE(telas.size(), 1);
    QVERIFY(telas.first()->isVisible());
    QVERIFY(!telas.first()->isModal());
    QVERIFY(m_aplicacao->owns(telas.first()));
}

void ConsultaAberturaTest::anUnreadableServerClockShowsNoScreen_data()
{
    QTest::addColumn<bool>("modal");
    QTest::newRow("modal") << true;
    QTest::newRow("non-modal") << false;
}

void ConsultaAberturaTest::anUnreadableServerClockShowsNoScreen()
{
    QFETCH(bool, modal);
    m_planta->close();

    QVERIFY_THROWS_EXCEPTION(std::exception, AbrirConsultaEtiqueta(modal));

    QVERIFY(openInquiries().isEmpty());
}

void ConsultaAberturaTest::theMessageBoxOutlivesTheScreenThatMadeIt()
{
    AbrirConsultaEtiqueta(false);
    AbrirConsultaEtiqueta(false);
    QList<TF_ConsultaEtiqueta *> telas = openInquiries();
    QCOMPARE(telas.size(), 2);
    TF_ConsultaEtiqueta *dona = qobject_cast<TF_ConsultaEtiqueta *>(
        F_ImpressaoEtiquetasMensagem ? F_ImpressaoEtiquetasMensagem->parent() : nullptr);
    QVERIFY(dona);
    TF_ConsultaEtiqueta *outra = telas.first() == dona ? telas.last() : telas.first();

    dona->dispose();
    QVERIFY(!F_ImpressaoEtiquetasMensagem);
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_ImpressaoEtiquetasMensagem"_s),
                         ModalAnswer::clickButton(u"SpeedButton1"_s));
    typeIntoField(outra->edtCodBar, m_planta->sample(u"Caixa não localizada !"_s).code);

    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(resposta.seenText(), u"Caixa não localizada !"_s);
}

KORVA_TEST_MAIN(ConsultaAberturaTest)
#include "tst_consultaabertura.moc"
