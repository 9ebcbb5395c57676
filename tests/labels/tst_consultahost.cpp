#include "tests/labels/GeneratedPlant.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The demo host's scripted readings, run as a person runs the program.
class ConsultaHostTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readingsPrintTheScreenAndSaveCaptures();
    void aReaderWorkstationTicksManualEntryForScriptedCodes();
    void theVirtualReaderHandlesEachReadingInOrderAcrossAnUnplug();

private:
    QString runHost(const QStringList &argumentos, const QString &estacao, int &codigo) const;

    std::unique_ptr<GeneratedPlant> m_planta;
    QTemporaryDir m_pasta;
};

void ConsultaHostTest::initTestCase()
{
    m_planta = std::make_unique<GeneratedPlant>();
    m_planta->renew(QString());
}

QString ConsultaHostTest::runHost(const QStringList &argumentos, const QString &estacao,
                                  int &codigo) const
{
    // A folder without PORT.INI: a reader workstation's port is the default one.
    return m_planta->runHost(argumentos, m_pasta.path(), codigo, estacao);
}

void ConsultaHostTest::readingsPrintTheScreenAndSaveCaptures()
{
    const QString vendida = m_planta->sample(u"Vendida"_s).code;
    const QString inexistente = m_planta->sample(u"Caixa não localizada !"_s).code;
    const QString imagens = m_pasta.filePath(u"imagens"_s);
    int codigo = -1;

    const QString saida =
        runHost({u"--scan"_s, vendida, u"--scan"_s, inexistente, u"--screenshots"_s, imagens},
                u"SEM-LEITOR-01"_s, codigo);

    QCOMPARE(codigo, 0);
    const QStringList linhas = saida.split(u'\n');
    const qsizetype primeira = linhas.indexOf(u"reading 1: "_s + vendida);
    const qsizetype segunda = linhas.indexOf(u"reading 2: "_s + inexistente);
    QVERIFY2(primeira >= 0 && segunda > primeira, qPrintable(saida));
    const QStringList lidaPrimeiro = linhas.mid(primeira, segunda - primeira);
    QVERIFY2(lidaPrimeiro.contains(u"  Status: Vendida"_s), qPrintable(saida));
    QVERIFY2(lidaPrimeiro.contains(u"  history panels: 3"_s), qPrintable(saida));
    QVERIFY2(lidaPrimeiro.contains(u"  Peso Líquido: 19.840"_s) ||
                 lidaPrimeiro.contains(u"  Peso Líquido: 19,840"_s),
             qPrintable(saida));
    const QStringList lidaDepois = linhas.mid(segunda);
    QVERIFY2(lidaDepois.contains(u"  message: Caixa não localizada !"_s), qPrintable(saida));
    QVERIFY2(lidaDepois.contains(u"  Produto: "_s), qPrintable(saida));
    QVERIFY2(lidaDepois.contains(u"  history panels: 3"_s), qPrintable(saida));
    for (const QString &imagem :
         {u"leitura-1.png"_s, u"leitura-2.png"_s, u"leitura-2-mensagem.png"_s})
        QVERIFY2(QFile::exists(QDir(imagens).filePath(imagem)), qPrintable(imagem));
}

void ConsultaHostTest::aReaderWorkstationTicksManualEntryForScriptedCodes()
{
    int codigo = -1;

    const QString saida =
        runHost({u"--scan"_s, m_planta->sample(u"Bloqueada"_s).code}, u"EXPEDICAO01"_s, codigo);

    QCOMPARE(codigo, 0);
    QVERIFY2(saida.contains(u"  Status: Bloqueada"_s), qPrintable(saida));
}

void ConsultaHostTest::theVirtualReaderHandlesEachReadingInOrderAcrossAnUnplug()
{
    const QString vendida = m_planta->sample(u"Vendida"_s).code;
    const QString bloqueada = m_planta->sample(u"Bloqueada"_s).code;
    const QString semLayout = m_planta->sample(u"Códio de Barras não parametrizado!"_s).code;
    int codigo = -1;

    const QString saida =
        runHost({u"--virtual-reader"_s, u"--reader-scan"_s, vendida, u"--reader-scan"_s, semLayout,
                 u"--reader-unplug"_s, u"--reader-plug"_s, u"--reader-scan"_s, bloqueada},
                u"EXPEDICAO01"_s, codigo);

    QCOMPARE(codigo, 0);
    const QStringList linhas = saida.split(u'\n');
    const auto posicao = [&](const QString &linha) { return linhas.indexOf(linha); };
    const qsizetype primeira = posicao(u"reading 1: "_s + vendida);
    const qsizetype segunda = posicao(u"reading 2: "_s + semLayout);
    const qsizetype desconectado = posicao(u"reader unplugged"_s);
    const qsizetype conectado = posicao(u"reader plugged"_s);
    const qsizetype terceira = posicao(u"reading 3: "_s + bloqueada);
    QVERIFY2(primeira >= 0 && primeira < segunda && segunda < desconectado &&
                 desconectado < conectado && conectado < terceira,
             qPrintable(saida));
    QVERIFY2(linhas.mid(primeira, segunda - primeira).contains(u"  Status: Vendida"_s),
             qPrintable(saida));
    QVERIFY2(linhas.mid(segunda, desconectado - segunda)
                 .contains(u"  message: Códio de Barras não parametrizado!"_s),
             qPrintable(saida));
    const QStringList aviso = linhas.mid(desconectado, conectado - desconectado);
    QVERIFY2(aviso.size() == 2 &&
                 aviso.at(1).startsWith(u"  message: Leitor desconectado da porta: "_s),
             qPrintable(saida));
    QCOMPARE(conectado + 1, terceira);
    QVERIFY2(linhas.mid(terceira).contains(u"  Status: Bloqueada"_s), qPrintable(saida));
    QVERIFY(!QFile::exists(m_pasta.filePath(u"PORT.INI"_s)));
}

KORVA_TEST_MAIN(ConsultaHostTest)
#include "tst_consultahost.moc"
