#include "module/ModuleExports.h"
#include "tests/labels/GeneratedPlant.h"
#include "tests/module/ModuleLibrary.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

const QString nomeConsulta = u"F_ConsultaEtiqueta"_s;
const QString aliasHost = u"HostDb"_s;

// The inquiry windows alive now, shown or not.
QList<QWidget *> inquiryWindows()
{
    QList<QWidget *> telas;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (janela->objectName() == nomeConsulta)
            telas << janela;
    }
    return telas;
}

// The window list has no order: the new screen is the one that was not there before.
QWidget *newInquiryWindow(const QList<QWidget *> &antes)
{
    for (QWidget *tela : inquiryWindows()) {
        if (!antes.contains(tela))
            return tela;
    }
    return nullptr;
}

QString labelText(QWidget *tela, const QString &nome)
{
    const auto *rotulo = tela->findChild<QLabel *>(nome);
    return rotulo ? rotulo->text() : u"<no %1>"_s.arg(nome);
}

int panelCount(QWidget *tela)
{
    QAbstractItemModel *linhas =
        tela->findChild<QAbstractItemView *>(u"ctrlgrdOperacao"_s)->model();
    while (linhas->canFetchMore({}))
        linhas->fetchMore({});
    return linhas->rowCount();
}

} // namespace

// The inquiry as the host reaches it: the real module loaded, the host's database handed over,
// the screen opened through its export and only known by its controls.
class ConsultaExportadaTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void nonModalReadsABoxAndStaysAlive();
    void modalReadsAndIsDestroyedOnClose();
    void aMissingBoxGetsTheMessage();
    // Last: it unloads the module.
    void anOpenNonModalScreenGoesWithTheModule();

private:
    void handOverTheDatabase();
    void openThroughTheExport(bool modal);

    std::unique_ptr<GeneratedPlant> m_planta;
    std::unique_ptr<korva::test::ModuleLibrary> m_modulo;
};

void ConsultaExportadaTest::initTestCase()
{
    qputenv("ClientName", "SEM-LEITOR-01");
    m_planta = std::make_unique<GeneratedPlant>();
    m_planta->renew(aliasHost);
    m_modulo = std::make_unique<korva::test::ModuleLibrary>();
    QVERIFY2(m_modulo->isLoaded(), qPrintable(m_modulo->error()));
    handOverTheDatabase();
}

void ConsultaExportadaTest::cleanupTestCase()
{
    m_modulo.reset();
    m_planta->close();
}

void ConsultaExportadaTest::handOverTheDatabase()
{
    GeneratedPlant::setCompany(1, aliasHost);
    const QStringList linhas{u"SERVER NAME="_s + m_planta->filePath(),
                             u"USER NAME="_s + m_planta->credentials().user, u"LANGUAGE=1"_s,
                             u"DEFAULT COMPANY=1"_s};
    for (int i = 0; i < linhas.size(); ++i) {
        const QString nome = linhas.at(i).section(u'=', 0, 0);
        const QString valor = linhas.at(i).section(u'=', 1);
        GeneratedPlant::execute(u"insert into korva.korva_session (name, n_value, c_value) "
                                "values ('*BDE*%1', %2, '%3')"_s.arg(nome)
                                    .arg(i + 1)
                                    .arg(valor),
                                aliasHost);
    }
    m_modulo->dbSync(m_planta->database()->handle());
}

void ConsultaExportadaTest::openThroughTheExport(bool modal)
{
    const auto exportada =
        reinterpret_cast<ExFConsultaEtiquetaFunction>(m_modulo->symbol("Ex_F_ConsultaEtiqueta"));
    QVERIFY(exportada);
    exportada(0, modal ? 1 : 0);
}

void ConsultaExportadaTest::nonModalReadsABoxAndStaysAlive()
{
    const QList<QWidget *> antes = inquiryWindows();
    openThroughTheExport(false);
    QCOMPARE(inquiryWindows().size(), antes.size() + 1);
    QWidget *tela = newInquiryWindow(antes);
    QVERIFY(tela);
    QVERIFY(tela->isVisible());

    typeIntoField(tela->findChild<QLineEdit *>(u"edtCodBar"_s),
                  m_planta->sample(u"Vendida"_s).code);

    QCOMPARE(labelText(tela, u"txtStatus"_s), u"Vendida"_s);
    QCOMPARE(panelCount(tela), 3);
    // The module's date format, set when it loads.
    QVERIFY2(QRegularExpression(u"^\\d\\d/\\d\\d/\\d{4} "_s)
                 .match(labelText(tela, u"txtDataValidade"_s))
                 .hasMatch(),
             qPrintable(labelText(tela, u"txtDataValidade"_s)));
    korva::test::renderToPng(tela, korva::test::renderPath(u"consulta-exportada"_s));

    QTest::keyClick(tela->findChild<QLineEdit *>(u"edtCodBar"_s), Qt::Key_F10);
    QTRY_VERIFY(!tela->isVisible());
    // Left to the module: closed, not destroyed.
    QCOMPARE(inquiryWindows().size(), antes.size() + 1);
}

void ConsultaExportadaTest::modalReadsAndIsDestroyedOnClose()
{
    const int antes = int(inquiryWindows().size());
    QString status;
    ModalAnswer resposta(ModalAnswer::byObjectName(nomeConsulta), [&](QWidget *tela) {
        typeIntoField(tela->findChild<QLineEdit *>(u"edtCodBar"_s),
                      m_planta->sample(u"Bloqueada"_s).code);
        status = labelText(tela, u"txtStatus"_s);
        QTest::keyClick(tela->findChild<QLineEdit *>(u"edtCodBar"_s), Qt::Key_Escape);
    });

    openThroughTheExport(true);

    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(status, u"Bloqueada"_s);
    QTRY_COMPARE(inquiryWindows().size(), antes);
}

void ConsultaExportadaTest::aMissingBoxGetsTheMessage()
{
    const QList<QWidget *> antes = inquiryWindows();
    openThroughTheExport(false);
    QWidget *tela = newInquiryWindow(antes);
    QVERIFY(tela);
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_ImpressaoEtiquetasMensagem"_s),
                         ModalAnswer::clickButton(u"SpeedButton1"_s));

    typeIntoField(tela->findChild<QLineEdit *>(u"edtCodBar"_s),
                  m_planta->sample(u"Caixa não localizada !"_s).code);

    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(resposta.seenText(), u"Caixa não localizada !"_s);
    QCOMPARE(tela->findChild<QLineEdit *>(u"edtCodBar"_s)->text(), QString());
    QTest::keyClick(tela->findChild<QLineEdit *>(u"edtCodBar"_s), Qt::Key_F10);
}

void ConsultaExportadaTest::anOpenNonModalScreenGoesWithTheModule()
{
    const QList<QWidget *> antes = inquiryWindows();
    openThroughTheExport(false);
    QPointer<QWidget> tela = newInquiryWindow(antes);
    QVERIFY(tela);
    QVERIFY(tela->isVisible());
    typeIntoField(tela->findChild<QLineEdit *>(u"edtCodBar"_s),
                  m_planta->sample(u"Vendida"_s).code);

    m_modulo.reset();

    QVERIFY(tela.isNull());
    QVERIFY(inquiryWindows().isEmpty());
}

KORVA_TEST_MAIN(ConsultaExportadaTest)
#include "tst_consultaexportada.moc"
