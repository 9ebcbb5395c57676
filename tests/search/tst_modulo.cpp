#include "hostdb/generator/DatabaseWriter.h"
#include "platform/db/Database.h"
#include "platform/ui/ModuleApplication.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "tests/module/ModuleLibrary.h"
#include "tests/platform/db/StandInFile.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

QWidget *topLevelWindow(const QString &nome)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == nome)
            return widget;
    return nullptr;
}

void writeStorePlaces(hostdb::DatabaseWriter &escritor)
{
    escritor.insert(u"KORVA_MAT.ALMOXARIFADO"_s,
                    {{u"CODIGO_ALMOXARIFADO"_s, 101}, {u"NOME"_s, u"Câmara de Resfriados"_s}});
    escritor.insert(u"KORVA_MAT.ALMOXARIFADO"_s,
                    {{u"CODIGO_ALMOXARIFADO"_s, 102}, {u"NOME"_s, u"Túnel de Congelamento"_s}});
}

const QString almoxarifados =
    u"select codigo_almoxarifado codigo, nome from korva_mat.almoxarifado"_s;

} // namespace

// The dialogs as a screen in the host's process reaches them: the real module loaded as the host
// loads it, its single instances through the search library.
class ModuloTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadingCreatesTheFourDialogsHidden();
    void libExitFreesThemInOrderBeforeTheErrorScreen();
    void aScreenSearchesOnTheHostsConnection();
    void aSearchErrorReachesTheModulesErrorScreen();

private:
    std::unique_ptr<korva::test::StandInFile> m_arquivo;
    std::unique_ptr<korva::db::Database> m_host;
    std::unique_ptr<korva::test::ModuleLibrary> m_modulo;
};

void ModuloTest::init()
{
    m_arquivo = std::make_unique<korva::test::StandInFile>(writeStorePlaces);
    m_host = std::make_unique<korva::db::Database>();
    m_host->setAlias(u"HostDb"_s);
    m_host->setParams(m_arquivo->connectionParams());
    m_host->open();
    m_modulo = std::make_unique<korva::test::ModuleLibrary>();
    QVERIFY2(m_modulo->isLoaded(), qPrintable(m_modulo->error()));
}

void ModuloTest::cleanup()
{
    m_modulo.reset();
    m_host.reset();
    m_arquivo.reset();
}

void ModuloTest::loadingCreatesTheFourDialogsHidden()
{
    const QList<QPair<QWidget *, QString>> dialogos{
        {F_PesquisaGlobal, u"F_PesquisaGlobal"_s},
        {F_PesquisaGlobal2, u"F_PesquisaGlobal2"_s},
        {F_PesquisaGlobal5, u"F_PesquisaGlobal5"_s},
        {F_PesquisaGlobal5Report, u"F_PesquisaGlobal5Report"_s}};
    korva::ui::ModuleApplication *aplicacao = korva::ui::ModuleApplication::instance();
    QVERIFY(aplicacao);
    for (const auto &[dialogo, nome] : dialogos) {
        QVERIFY2(dialogo, qPrintable(nome));
        QCOMPARE(dialogo->objectName(), nome);
        QVERIFY(!dialogo->isVisible());
        QVERIFY(aplicacao->owns(dialogo));
        QCOMPARE(topLevelWindow(nome), dialogo);
    }
    // The module and a screen linking the search library share one variable.
    QCOMPARE(m_modulo->symbol("F_PesquisaGlobal5"), static_cast<void *>(&F_PesquisaGlobal5));
}

void ModuloTest::libExitFreesThemInOrderBeforeTheErrorScreen()
{
    QStringList ordem;
    QStringList vivas;
    const auto acompanha = [&](QWidget *dialogo, const QString &nome, auto *const *variavel) {
        connect(dialogo, &QObject::destroyed, this, [&ordem, &vivas, nome, variavel] {
            ordem << nome;
            if (*variavel)
                vivas << nome;
        });
    };
    acompanha(F_PesquisaGlobal, u"F_PesquisaGlobal"_s, &F_PesquisaGlobal);
    acompanha(F_PesquisaGlobal2, u"F_PesquisaGlobal2"_s, &F_PesquisaGlobal2);
    acompanha(F_PesquisaGlobal5, u"F_PesquisaGlobal5"_s, &F_PesquisaGlobal5);
    acompanha(F_PesquisaGlobal5Report, u"F_PesquisaGlobal5Report"_s, &F_PesquisaGlobal5Report);
    connect(topLevelWindow(u"F_Erro"_s), &QObject::destroyed, this, [&] { ordem << u"F_Erro"_s; });
    m_modulo->libExit();
    QCOMPARE(ordem,
             (QStringList{u"F_PesquisaGlobal"_s, u"F_PesquisaGlobal2"_s, u"F_PesquisaGlobal5"_s,
                          u"F_PesquisaGlobal5Report"_s, u"F_Erro"_s}));
    QVERIFY2(vivas.isEmpty(), qPrintable(vivas.join(u", "_s)));
}

void ModuloTest::aScreenSearchesOnTheHostsConnection()
{
    m_modulo->dbSync(m_host->handle());
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal5"_s),
                         ModalAnswer::then(ModalAnswer::typeText(u"congel"_s),
                                           ModalAnswer::pressKeys({Qt::Key_Return})));
    const QVariant codigo =
        F_PesquisaGlobal5->Open(almoxarifados, 1, 2, 3, pgWordSearch, u"NOME"_s);
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(codigo.toInt(), 102);
}

void ModuloTest::aSearchErrorReachesTheModulesErrorScreen()
{
    m_modulo->dbSync(m_host->handle());
    ModalAnswer erro(ModalAnswer::byObjectName(u"F_Erro"_s), [](QWidget *tela) { tela->close(); });
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal5"_s), [](QWidget *dialogo) {
        // No field chosen: the database refuses the empty name.
        dialogo->findChild<QComboBox *>(u"ComboBox1"_s)->setCurrentIndex(-1);
        QTest::keyClick(dialogo->findChild<QLineEdit *>(u"Word_Search"_s), Qt::Key_F3);
        QTimer::singleShot(0, dialogo, [dialogo] { QTest::keyClick(dialogo, Qt::Key_Escape); });
    });
    const QVariant resultado =
        F_PesquisaGlobal5->Open(almoxarifados, 1, 2, 3, pgWordSearch, QString());
    KORVA_VERIFY_ANSWERED(resposta);
    KORVA_VERIFY_ANSWERED(erro);
    QVERIFY(resultado.isNull());
}

KORVA_TEST_MAIN(ModuloTest)
#include "tst_modulo.moc"
