#include "platform/db/Query.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SpeedButton.h"
#include "search/C_PesquisaGlobal.h"
#include "search/GradePesquisa.h"
#include "tests/labels/GridText.h"
#include "tests/search/SearchPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

const QString comPalavra = u"select codigo_produto codigo, descricao from korva_ven.produto\n"
                           "where upper(descricao) like :WordSearch"_s;

QStringList shownRows(const QAbstractItemView *grade)
{
    const bool assentou =
        QTest::qWaitFor([grade] { return !grade->model()->canFetchMore({}); }, 2000);
    return assentou ? rowTexts(grade) : QStringList{u"(the grid kept fetching)"_s};
}

void clickTitle(QTableView *grade, int coluna)
{
    QHeaderView *titulos = grade->horizontalHeader();
    const int x = titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2;
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
}

} // namespace

class PesquisaGlobalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void searchModeSetsThePattern_data();
    void searchModeSetsThePattern();
    void getResultsKeepsTheLastAcceptedRow();
    void titleClicksAlternateTheOrder();
    void rejectedOrderRestoresTheText();
    void wrongSqlGoesToTheHandlerAndLeavesAnEmptyGrid();

private:
    std::unique_ptr<SearchPlant> m_banco;
    TF_PesquisaGlobal *m_dialogo = nullptr;
};

void PesquisaGlobalTest::initTestCase()
{
    m_banco = std::make_unique<SearchPlant>();
}

void PesquisaGlobalTest::init()
{
    m_dialogo = korva::ui::Form::create<TF_PesquisaGlobal>(nullptr);
}

void PesquisaGlobalTest::cleanup()
{
    m_dialogo->dispose();
    m_dialogo = nullptr;
}

void PesquisaGlobalTest::searchModeSetsThePattern_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<int>("linhas");
    QTest::newRow("content") << u"RadioButton1"_s << u" bovin "_s << u"%BOVIN%"_s << 4;
    QTest::newRow("starts with") << u"RadioButton2"_s << u"alcatra"_s << u"ALCATRA%"_s << 1;
    QTest::newRow("ends with") << u"RadioButton3"_s << u"oeste"_s << u"%OESTE"_s << 1;
}

void PesquisaGlobalTest::searchModeSetsThePattern()
{
    QFETCH(QString, modo);
    QFETCH(QString, palavra);
    QString padrao;
    QString padraoAoAbrir;
    QStringList linhas;
    QString foco;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal"_s), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal *>(janela);
        padraoAoAbrir = dialogo->Query->paramByName(u"WordSearch"_s).asString();
        QTest::mouseClick(dialogo->findChild<QWidget *>(modo), Qt::LeftButton);
        QTest::keyClicks(dialogo->Word_Search, palavra);
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        padrao = dialogo->Query->paramByName(u"WordSearch"_s).asString();
        foco = QApplication::focusWidget()->objectName();
        linhas = shownRows(dialogo->DBGrid1);
        korva::test::renderToPng(janela, korva::test::renderPath(u"F_PesquisaGlobal"_s));
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    });
    m_dialogo->Word_Search->setText(u"emptied at opening"_s);
    m_dialogo->Query->setSql(comPalavra);
    m_dialogo->WordSearch = true;
    QVERIFY(m_dialogo->Open().isNull());
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(padraoAoAbrir, u"%%"_s);
    QTEST(padrao, "padrao");
    QTEST(int(linhas.size()), "linhas");
    QCOMPARE(foco, u"DBGrid1"_s);
    QVERIFY(!m_dialogo->Query->isActive());
}

void PesquisaGlobalTest::getResultsKeepsTheLastAcceptedRow()
{
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_dialogo->GetResults(1));
    m_dialogo->Query->setSql(SearchPlant::products());
    m_dialogo->WordSearch = false;
    m_dialogo->ResultField = 2;
    {
        ModalAnswer ok(ModalAnswer::byObjectName(u"F_PesquisaGlobal"_s), [](QWidget *janela) {
            auto *dialogo = static_cast<TF_PesquisaGlobal *>(janela);
            shownRows(dialogo->DBGrid1);
            dialogo->DBGrid1->setFocus();
            QTest::keyClick(dialogo->DBGrid1, Qt::Key_Down);
            QTest::keyClick(dialogo->DBGrid1, Qt::Key_Return);
        });
        QCOMPARE(m_dialogo->Open().toString(), u"CONTRA FILÉ BOVINO"_s);
        KORVA_VERIFY_ANSWERED(ok);
    }
    {
        ModalAnswer cancela(ModalAnswer::byObjectName(u"F_PesquisaGlobal"_s),
                            ModalAnswer::clickButton(u"B_Cancela"_s));
        QVERIFY(m_dialogo->Open().isNull());
        KORVA_VERIFY_ANSWERED(cancela);
    }
    QCOMPARE(m_dialogo->GetResults(1).toInt(), 10102);
    QCOMPARE(m_dialogo->GetResults(2).toString(), u"CONTRA FILÉ BOVINO"_s);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_dialogo->GetResults(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_dialogo->GetResults(3));
}

void PesquisaGlobalTest::titleClicksAlternateTheOrder()
{
    QStringList primeiras;
    QString texto;
    QString padrao;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal"_s), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal *>(janela);
        QTest::keyClicks(dialogo->Word_Search, u"bovin"_s);
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        for (int vez = 0; vez < 2; ++vez) {
            clickTitle(dialogo->DBGrid1, 1);
            primeiras << shownRows(dialogo->DBGrid1).value(0);
        }
        texto = dialogo->Query->text();
        padrao = dialogo->Query->paramByName(u"WordSearch"_s).asString();
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    });
    m_dialogo->Query->setSql(comPalavra);
    m_dialogo->WordSearch = true;
    m_dialogo->Open();
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(primeiras, (QStringList{u"10103 | ALCATRA BOVINA"_s, u"10101 | PICANHA BOVINA"_s}));
    QVERIFY(texto.endsWith(u" order by \"DESCRICAO\" DESC /* ORDER DESC */"_s));
    QCOMPARE(padrao, u"%BOVIN%"_s);
}

void PesquisaGlobalTest::rejectedOrderRestoresTheText()
{
    // The first "order by" is the sub-query's: the cut text is no statement any more.
    const QString sql = u"select * from (select codigo_produto codigo, descricao from "
                        "korva_ven.produto order by codigo_produto) p"_s;
    QStringList texto;
    QStringList linhas;
    ModalAnswer mensagem(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal"_s), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal *>(janela);
        clickTitle(dialogo->DBGrid1, 1);
        texto = dialogo->Query->sql();
        linhas = shownRows(dialogo->DBGrid1);
        QTest::keyClick(dialogo->DBGrid1, Qt::Key_Escape);
    });
    m_dialogo->Query->setSql(sql);
    m_dialogo->WordSearch = false;
    m_dialogo->Open();
    KORVA_VERIFY_ANSWERED(resposta);
    KORVA_VERIFY_ANSWERED(mensagem);
    QCOMPARE(mensagem.seenText(), u"Erro no filtro!"_s);
    QCOMPARE(texto, QStringList{sql});
    QCOMPARE(linhas.size(), 6);
}

void PesquisaGlobalTest::wrongSqlGoesToTheHandlerAndLeavesAnEmptyGrid()
{
    int linhas = -1;
    ModalAnswer erro(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_PesquisaGlobal"_s), [&](QWidget *janela) {
        auto *dialogo = static_cast<TF_PesquisaGlobal *>(janela);
        linhas = dialogo->DBGrid1->model()->rowCount();
        QTest::mouseClick(dialogo->B_Cancela, Qt::LeftButton);
    });
    // WordSearch offered while the SQL binds no such parameter.
    m_dialogo->Query->setSql(SearchPlant::products());
    m_dialogo->WordSearch = true;
    QVERIFY(m_dialogo->Open().isNull());
    KORVA_VERIFY_ANSWERED(erro);
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(linhas, 0);
    QVERIFY(erro.seenText().contains(u"WordSearch"_s));
}

KORVA_TEST_MAIN(PesquisaGlobalTest)
#include "tst_pesquisaglobal.moc"
