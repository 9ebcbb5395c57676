#include "labels/ListaOperacoes.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "platform/db/FormatSettings.h"
#include "tests/labels/PlantaGerada.h"
#include "tests/support/DisplayCapture.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/XInput.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
namespace xinput = korva::test::xinput;

// The label inquiry as the X server shows it, read with real keys and clicks.
class TestConsultaNaTela final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void leituraEncontrada_data();
    void leituraEncontrada();

private:
    void lerNaTela(const QString &codigo);
    template <typename T> T *controle(const QString &nome) const
    {
        T *encontrado = m_tela->findChild<T *>(nome);
        if (!encontrado)
            qFatal("no control %s", qPrintable(nome));
        return encontrado;
    }

    std::unique_ptr<PlantaGerada> m_planta;
    TF_ConsultaEtiqueta *m_tela = nullptr;
};

void TestConsultaNaTela::initTestCase()
{
    KORVA_REQUIRE_DISPLAY();
    m_planta = std::make_unique<PlantaGerada>();
    korva::db::FormatSettings::global().shortDateFormat = u"dd/mm/yyyy"_s;
    qputenv("ClientName", "SEM-LEITOR-01");
}

void TestConsultaNaTela::init()
{
    m_planta->renovar();
    PlantaGerada::definirEmpresa(1);
    m_tela = korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr);
    m_tela->showNonModal();
    QVERIFY(QTest::qWaitForWindowExposed(m_tela));
}

void TestConsultaNaTela::cleanup()
{
    if (m_tela)
        m_tela->dispose();
    m_tela = nullptr;
    m_planta->fechar();
}

void TestConsultaNaTela::lerNaTela(const QString &codigo)
{
    auto *campo = controle<QLineEdit>(u"edtCodBar"_s);
    KORVA_XINPUT(click(campo));
    QTRY_VERIFY(campo->hasFocus());
    KORVA_XINPUT(keys({u"ctrl+a"_s, u"BackSpace"_s}));
    QTRY_VERIFY(campo->text().isEmpty());
    KORVA_XINPUT(type(codigo));
    QTRY_COMPARE(campo->text(), codigo);
    KORVA_XINPUT(keys({u"Return"_s}));
}

void TestConsultaNaTela::leituraEncontrada_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("paineis");

    QTest::newRow("sold: three events") << u"Vendida"_s << 3;
    QTest::newRow("in stock: one event") << u"Produzida"_s << 1;
}

void TestConsultaNaTela::leituraEncontrada()
{
    QFETCH(QString, status);
    QFETCH(int, paineis);
    const hostdb::BarcodeSample leitura = m_planta->amostra(status);

    lerNaTela(leitura.code);

    auto *lista = controle<ListaOperacoes>(u"ctrlgrdOperacao"_s);
    QTRY_COMPARE(lista->quantidadePaineis(), paineis);
    QTRY_COMPARE(controle<QLineEdit>(u"edtCodBar"_s)->text(), leitura.boxNumber);
    KORVA_VERIFY_DISPLAYED(m_tela, u"consulta-"_s + status);
}

KORVA_DISPLAY_TEST_MAIN(TestConsultaNaTela)
#include "tst_consulta.moc"
