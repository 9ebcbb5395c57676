#include "tests/labels/GeneratedPlant.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The demo host's scripted searches, run as a person runs the program.
class PesquisaHostTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scriptedSearchPrintsRowsAndResult_data();
    void scriptedSearchPrintsRowsAndResult();
    void unusableSearchArguments_data();
    void unusableSearchArguments();
    void helpListsTheSearchOptions();

private:
    QString runHost(const QStringList &argumentos, int &codigo) const;

    std::unique_ptr<GeneratedPlant> m_planta;
    QTemporaryDir m_pasta;
};

void PesquisaHostTest::initTestCase()
{
    m_planta = std::make_unique<GeneratedPlant>();
    m_planta->renew(QString());
}

QString PesquisaHostTest::runHost(const QStringList &argumentos, int &codigo) const
{
    return m_planta->runHost(argumentos, m_pasta.path(), codigo);
}

void PesquisaHostTest::scriptedSearchPrintsRowsAndResult_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QStringList>("esperadas");
    QTest::addColumn<QString>("imagem");
    QTest::newRow("grid generation: one box by its number is accepted")
        << QStringList{u"--search"_s,   u"F_PesquisaGlobal5"_s,
                       u"--word"_s,     u"001000015"_s,
                       u"--operator"_s, u"="_s,
                       u"--case"_s,     u"exact"_s}
        << QStringList{u"rows after opening:"_s, u"result: 001000015"_s}
        << u"F_PesquisaGlobal5-opening.png"_s;
    QTest::newRow("multi-select: two rows ticked")
        << QStringList{u"--search"_s, u"F_PesquisaGlobal5Report"_s,
                       u"--mark"_s,   u"1"_s,
                       u"--mark"_s,   u"3"_s}
        << QStringList{u"0\t101\tCâmara de Resfriados"_s, u"result: 101"_s, u"result: 103"_s}
        << u"F_PesquisaGlobal5Report-marked.png"_s;
    QTest::newRow("multi-select: nothing found")
        << QStringList{u"--search"_s, u"F_PesquisaGlobal5Report"_s, u"--word"_s, u"xyz"_s}
        << QStringList{u"rows after searching \"xyz\":"_s, u"<Nenhum dado para exibir>"_s,
                       u"result: (empty list)"_s}
        << u"F_PesquisaGlobal5Report-search.png"_s;
    QTest::newRow("multi-select: cancel")
        << QStringList{u"--search"_s, u"F_PesquisaGlobal5Report"_s, u"--cancel"_s}
        << QStringList{u"result: null"_s} << u"F_PesquisaGlobal5Report-opening.png"_s;
    QTest::newRow("first generation: starts with")
        << QStringList{u"--search"_s, u"F_PesquisaGlobal"_s, u"--word"_s,
                       u"picanha"_s,  u"--operator"_s,       u"Iniciado"_s}
        << QStringList{u"10101\tPICANHA BOVINA RESFRIADA"_s, u"result: PICANHA BOVINA RESFRIADA"_s}
        << u"F_PesquisaGlobal-search.png"_s;
    QTest::newRow("second generation: several rows shown, cancelled")
        << QStringList{u"--search"_s, u"F_PesquisaGlobal2"_s, u"--word"_s, u"bovin"_s,
                       u"--cancel"_s}
        << QStringList{u"rows after searching \"bovin\":"_s, u"result: null"_s}
        << u"F_PesquisaGlobal2-search.png"_s;
}

void PesquisaHostTest::scriptedSearchPrintsRowsAndResult()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QStringList, esperadas);
    QFETCH(QString, imagem);
    const QString imagens = m_pasta.filePath(QString::fromLatin1(QTest::currentDataTag()).left(12));
    int codigo = -1;
    const QString saida = runHost(argumentos + QStringList{u"--screenshots"_s, imagens}, codigo);
    QCOMPARE(codigo, 0);
    const QStringList linhas = saida.split(u'\n');
    qsizetype depois = 0;
    for (const QString &esperada : esperadas) {
        const qsizetype onde = linhas.indexOf(esperada, depois);
        QVERIFY2(onde >= 0, qPrintable(esperada + u"\n--- in ---\n"_s + saida));
        depois = onde + 1;
    }
    QVERIFY2(QFile::exists(QDir(imagens).filePath(imagem)), qPrintable(imagem));
    const qsizetype resultados = linhas.filter(QRegularExpression(u"^result: "_s)).size();
    QVERIFY(resultados >= 1);
}

void PesquisaHostTest::unusableSearchArguments_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no such dialog")
        << QStringList{u"--search"_s, u"F_Nada"_s} << u"--search names no dialog: F_Nada"_s;
    QTest::newRow("case mode") << QStringList{u"--search"_s, u"F_PesquisaGlobal5"_s, u"--case"_s,
                                              u"mixed"_s}
                               << u"--case is upper, lower or exact"_s;
    QTest::newRow("number") << QStringList{u"--search"_s, u"F_PesquisaGlobal5"_s,
                                           u"--result-field"_s, u"x"_s}
                            << u"whole numbers"_s;
}

void PesquisaHostTest::unusableSearchArguments()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, mensagem);
    int codigo = -1;
    const QString saida = runHost(argumentos, codigo);
    QCOMPARE(codigo, 2);
    QVERIFY2(saida.contains(mensagem), qPrintable(saida));
}

void PesquisaHostTest::helpListsTheSearchOptions()
{
    int codigo = -1;
    const QString saida = runHost({u"--help"_s}, codigo);
    QCOMPARE(codigo, 0);
    for (const char *opcao :
         {"--search", "--search-sql", "--result-field", "--default-field", "--default-operator",
          "--style", "--order-field", "--multiple", "--active-field", "--hide-active-boxes",
          "--word", "--operator", "--case", "--mark", "--mark-all", "--cancel"})
        QVERIFY2(saida.contains(QString::fromLatin1(opcao)), opcao);
}

KORVA_TEST_MAIN(PesquisaHostTest)
#include "tst_pesquisahost.moc"
