#include "labels/GradeConsulta.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "tests/labels/WrittenPlant.h"
#include "tests/support/TestEnvironment.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QList<GradeConsulta::Coluna> colunas{
    {u"colunaId"_s, u"Número"_s, u"ID_ENDERECAMENTO_CAIXA"_s, 100},
    {u"colunaUsuario"_s, u"Usuário"_s, u"USUARIO"_s, 300},
};

bool hasPixelInBand(const QImage &imagem, int y0, int y1, const std::function<bool(QColor)> &teste)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = 2; x < imagem.width() - 2; ++x) {
            if (teste(imagem.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

bool hasColourInBand(const QImage &imagem, int y0, int y1, const QColor &cor)
{
    return hasPixelInBand(imagem, y0, y1, [&](QColor c) { return c == cor; });
}

// Text drawn in white keeps near-white pixels where its strokes are smoothed.
bool hasWhiteTextInBand(const QImage &imagem, int y0, int y1)
{
    return hasPixelInBand(imagem, y0, y1, [](QColor c) {
        return c.red() > 220 && c.green() > 220 && c.blue() > 220;
    });
}

// The horizontal middle of the dark pixels (the text) inside a rectangle of the image.
int middleOfTheText(const QImage &imagem, const QRect &area)
{
    int esquerda = area.right();
    int direita = area.left();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left() + 2; x <= area.right() - 2; ++x) {
            if (qGray(imagem.pixel(x, y)) < 80) {
                esquerda = std::min(esquerda, x);
                direita = std::max(direita, x);
            }
        }
    }
    return (esquerda + direita) / 2;
}

} // namespace

class GradeConsultaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void columnsFillTheWidthInTheirDesignedProportions_data();
    void columnsFillTheWidthInTheirDesignedProportions();
    void rowsAreTintedAlternatelyAndSelectionIsWhiteOnNavy();
    void headersAreCentred();
    void cellsCannotBeEdited();
    void theDataSetsCurrentRecordIsTheFocusedRow();
    void rowsAreFetchedAsTheOperatorScrolls();

private:
    void openWithRows(int linhas);

    std::unique_ptr<WrittenPlant> m_planta;
    std::unique_ptr<korva::db::Query> m_query;
    std::unique_ptr<korva::db::DataSource> m_fonte;
    std::unique_ptr<GradeConsulta> m_grade;
};

void GradeConsultaTest::init()
{
    m_planta = std::make_unique<WrittenPlant>();
}

void GradeConsultaTest::cleanup()
{
    m_grade.reset();
    m_fonte.reset();
    m_query.reset();
    m_planta.reset();
}

void GradeConsultaTest::openWithRows(int linhas)
{
    for (int i = 1; i <= linhas; ++i)
        m_planta->insert(u"KORVA_PCP.ENDERECAMENTO_CAIXA"_s,
                         {{u"ID_ENDERECAMENTO_CAIXA"_s, i},
                          {u"ID_LOTE_ENTRADA"_s, 1},
                          {u"USUARIO"_s, u"OPERADOR%1"_s.arg(i)}});
    m_planta->open();
    m_query = std::make_unique<korva::db::Query>();
    m_query->setDatabaseName(u"Data_Base"_s);
    m_query->setSql(u"select id_enderecamento_caixa, usuario from korva_pcp.enderecamento_caixa "
                    u"order by id_enderecamento_caixa"_s);
    m_fonte = std::make_unique<korva::db::DataSource>(nullptr, m_query.get());
    m_grade = std::make_unique<GradeConsulta>(nullptr, u"grade"_s, u"visao"_s);
    m_grade->setColunas(colunas);
    m_grade->setDataSource(m_fonte.get());
    m_query->open();
    m_grade->resize(404, 200);
    m_grade->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grade.get()));
    QVERIFY(QTest::qWaitFor([&] { return m_grade->model()->rowCount() >= std::min(linhas, 4); }));
}

void GradeConsultaTest::columnsFillTheWidthInTheirDesignedProportions_data()
{
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("largura");
    QTest::newRow("few rows") << 3 << 404;
    QTest::newRow("rows beyond the height, with a scroll bar") << 40 << 404;
    QTest::newRow("widened") << 3 << 804;
}

void GradeConsultaTest::columnsFillTheWidthInTheirDesignedProportions()
{
    QFETCH(int, linhas);
    QFETCH(int, largura);
    openWithRows(linhas);
    m_grade->resize(largura, 200);
    QTest::qWait(0);
    const int disponivel = m_grade->viewport()->width();
    const QHeaderView *cabecalho = m_grade->horizontalHeader();
    QCOMPARE(cabecalho->sectionSize(0) + cabecalho->sectionSize(1), disponivel);
    QVERIFY(qAbs(cabecalho->sectionSize(0) * 3 - cabecalho->sectionSize(1)) <= 3);
    QVERIFY(!m_grade->horizontalScrollBar()->isVisible());
}

void GradeConsultaTest::rowsAreTintedAlternatelyAndSelectionIsWhiteOnNavy()
{
    openWithRows(4);
    QTest::mouseClick(m_grade->viewport(), Qt::LeftButton, {},
                      m_grade->visualRect(m_grade->model()->index(2, 1)).center());
    const QImage imagem = m_grade->viewport()->grab().toImage();
    auto faixa = [&](int linha) {
        const QRect r = m_grade->visualRect(m_grade->model()->index(linha, 1));
        return std::pair{r.top() + 1, r.bottom()};
    };
    const auto [y0, y0b] = faixa(0);
    const auto [y1, y1b] = faixa(1);
    const auto [y2, y2b] = faixa(2);
    QVERIFY(hasColourInBand(imagem, y0, y0b, Qt::white));
    QVERIFY(!hasColourInBand(imagem, y0, y0b, QColor(241, 240, 237)));
    QVERIFY(hasColourInBand(imagem, y1, y1b, QColor(241, 240, 237)));
    QVERIFY(hasColourInBand(imagem, y2, y2b, QColor(10, 36, 106)));
    QVERIFY(hasWhiteTextInBand(imagem, y2, y2b));
    QCOMPARE(m_grade->font().family(), QFont(u"Tahoma"_s).family());
    QCOMPARE(m_grade->font().pixelSize(), 13);
}

void GradeConsultaTest::headersAreCentred()
{
    openWithRows(1);
    QHeaderView *cabecalho = m_grade->horizontalHeader();
    const QImage imagem = cabecalho->grab().toImage();
    for (int secao = 0; secao < 2; ++secao) {
        const QRect area(cabecalho->sectionViewportPosition(secao), 0,
                         cabecalho->sectionSize(secao), cabecalho->height());
        QVERIFY2(qAbs(middleOfTheText(imagem, area) - area.center().x()) <= 4,
                 qPrintable(colunas.at(secao).titulo));
    }
    QCOMPARE(m_grade->model()->headerData(1, Qt::Horizontal).toString(), u"Usuário"_s);
}

void GradeConsultaTest::cellsCannotBeEdited()
{
    openWithRows(2);
    const QModelIndex celula = m_grade->model()->index(0, 1);
    const QPoint centro = m_grade->visualRect(celula).center();
    QTest::mouseClick(m_grade->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(m_grade->viewport(), Qt::LeftButton, {}, centro);
    QTest::keyClick(m_grade.get(), Qt::Key_F2);
    QTest::keyClicks(m_grade.get(), u"X"_s);
    QTest::keyClick(m_grade.get(), Qt::Key_Return);
    QVERIFY(!m_grade->viewport()->findChild<QLineEdit *>());
    QCOMPARE(m_grade->model()->data(celula).toString(), u"OPERADOR1"_s);
}

void GradeConsultaTest::theDataSetsCurrentRecordIsTheFocusedRow()
{
    openWithRows(3);
    QCOMPARE(m_grade->currentIndex().row(), 0);
    QVERIFY(m_grade->selectionModel()->isRowSelected(0, {}));
}

void GradeConsultaTest::rowsAreFetchedAsTheOperatorScrolls()
{
    const int total = 1200;
    openWithRows(total);
    QVERIFY(m_query->fetchedRowCount() < total);
    QVERIFY(m_grade->model()->rowCount() < total);
    m_grade->setFocus();
    for (int i = 0; i < total && m_grade->model()->rowCount() < total; ++i)
        QTest::keyClick(m_grade.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_grade->model()->rowCount(), total);
    QCOMPARE(m_grade->model()->data(m_grade->model()->index(total - 1, 1)).toString(),
             u"OPERADOR%1"_s.arg(total));
}

KORVA_TEST_MAIN(GradeConsultaTest)

#include "tst_gradeconsulta.moc"
