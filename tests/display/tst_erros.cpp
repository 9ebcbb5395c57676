#include "tests/errors/ErrorsHost.h"

#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"
#include "screens/U_Erro.h"
#include "screens/U_ProcessarContabilizacaoInconsistencia.h"
#include "tests/support/DisplayCapture.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/StepFailures.h"
#include "tests/support/XInput.h"

#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;
using korva::test::StepFailures;
namespace xinput = korva::test::xinput;

namespace {

TF_ProcessarContabilizacaoInconsistencia *reportScreenOf(QWidget *janela)
{
    return qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(janela);
}

} // namespace

// The error window and the accounting inconsistency report as the X server shows them.
class ErrorScreensDisplayTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KORVA_REQUIRE_DISPLAY(); }
    void init();
    void cleanup();

    void theErrorWindowShowsAndClosesByItsButton();
    void theInconsistencyReportShowsAndScrollsByTheWheel();
    void anErrorWindowShowsOverTheReport();

private:
    void addFailedPostings(int quantos);

    std::unique_ptr<ErrorsHost> m_host;
    QTemporaryDir m_saida;
};

void ErrorScreensDisplayTest::init()
{
    m_host = std::make_unique<ErrorsHost>();
    qputenv("KORVA_REPORT_PDF", m_saida.filePath(u"inconsistencias.pdf"_s).toLocal8Bit());
    KORVA_XINPUT(parkPointer());
}

void ErrorScreensDisplayTest::cleanup()
{
    m_host.reset();
    qunsetenv("KORVA_REPORT_PDF");
}

void ErrorScreensDisplayTest::addFailedPostings(int quantos)
{
    const QDateTime dia(QDate(2026, 3, 2), QTime(9, 0));
    for (int i = 1; i <= quantos; ++i) {
        m_host->addPending(i, 1, u"NS-%1"_s.arg(104500 + i), u"NFS"_s, QString::number(104500 + i),
                           i % 3 ? QVariant(u"Conta %1 não cadastrada."_s.arg(i)) : QVariant(),
                           dia.addSecs(i * 60));
    }
}

void ErrorScreensDisplayTest::theErrorWindowShowsAndClosesByItsButton()
{
    StepFailures falhas;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_Erro"_s), [&](QWidget *janela) {
        falhas.note(korva::test::displayMismatch(janela, u"erro"_s));
        falhas.note(xinput::click(F_Erro->SpeedButton1));
        falhas.finished = true;
    });

    m_host->runInScreen(u"select * from korva.tabela_que_nao_existe"_s);

    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.finished);
    QVERIFY2(falhas.first.isEmpty(), qPrintable(falhas.first));
}

void ErrorScreensDisplayTest::theInconsistencyReportShowsAndScrollsByTheWheel()
{
    addFailedPostings(40);
    StepFailures falhas;
    ModalAnswer resposta(
        [](QWidget *janela) { return reportScreenOf(janela) != nullptr; },
        [&](QWidget *janela) {
            TF_ProcessarContabilizacaoInconsistencia *tela = reportScreenOf(janela);
            falhas.note(korva::test::displayMismatch(janela, u"inconsistencias"_s));
            QWidget *grade = tela->cxGrid1DBTableView1->viewport();
            QScrollBar *barra = tela->cxGrid1DBTableView1->verticalScrollBar();
            falhas.note(xinput::wheel(grade, -3));
            if (!QTest::qWaitFor([&] { return barra->value() > 0; }))
                falhas.note(u"the wheel did not scroll the grid"_s);
            falhas.note(xinput::parkPointer());
            falhas.note(korva::test::displayMismatch(janela, u"inconsistencias-roladas"_s));
            falhas.note(xinput::click(tela->B_Sair));
            falhas.finished = true;
        });

    m_host->postAccounting();

    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.finished);
    QVERIFY2(falhas.first.isEmpty(), qPrintable(falhas.first));
}

void ErrorScreensDisplayTest::anErrorWindowShowsOverTheReport()
{
    addFailedPostings(4);
    StepFailures falhas;
    ModalAnswer resposta(
        [](QWidget *janela) { return reportScreenOf(janela) != nullptr; },
        [&](QWidget *janela) {
            ModalAnswer erro(ModalAnswer::byObjectName(u"F_Erro"_s), [&](QWidget *janelaErro) {
                falhas.note(korva::test::displayMismatch(janela, u"erro-sobre-inconsistencias"_s,
                                                         {janelaErro}));
                falhas.note(xinput::click(F_Erro->SpeedButton1));
            });
            korva::ui::guard(nullptr, [] {
                throw std::runtime_error("ORA-00942: table or view does not exist");
            });
            if (!erro.ok())
                falhas.note(erro.failure());
            falhas.note(xinput::parkPointer());
            falhas.note(korva::test::displayMismatch(janela, u"inconsistencias-depois-do-erro"_s));
            falhas.note(xinput::click(reportScreenOf(janela)->B_Sair));
            falhas.finished = true;
        });

    m_host->postAccounting();

    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(falhas.finished);
    QVERIFY2(falhas.first.isEmpty(), qPrintable(falhas.first));
}

KORVA_DISPLAY_TEST_MAIN(ErrorScreensDisplayTest)
#include "tst_erros.moc"
