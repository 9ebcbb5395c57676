#include "tests/labels/PlantaGerada.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The demo host's scripted readings, run as a person runs the program.
class TestConsultaHost final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void leiturasImprimemATelaEGravamImagens();
    void estacaoComLeitorMarcaInformarManualmente();

private:
    QString rodar(const QStringList &argumentos, const QString &estacao, int &codigo) const;

    std::unique_ptr<PlantaGerada> m_planta;
    QTemporaryDir m_pasta;
};

void TestConsultaHost::initTestCase()
{
    m_planta = std::make_unique<PlantaGerada>();
    m_planta->renovar(QString());
}

QString TestConsultaHost::rodar(const QStringList &argumentos, const QString &estacao,
                                int &codigo) const
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u"KORVA_DATABASE_USERNAME"_s, m_planta->credenciais().user);
    ambiente.insert(u"KORVA_DATABASE_PASSWORD"_s, m_planta->credenciais().password);
    ambiente.insert(u"KORVA_ROLE_PASSWORD"_s, m_planta->credenciais().rolePassword);
    ambiente.insert(u"ClientName"_s, estacao);
    processo.setProcessEnvironment(ambiente);
    // A folder without PORT.INI: a reader workstation's port is the default one.
    processo.setWorkingDirectory(m_pasta.path());
    processo.start(QDir(qEnvironmentVariable("KORVA_BINARY_DIR")).filePath(u"bin/korva-host"_s),
                   QStringList{u"--headless"_s, u"--db"_s, m_planta->arquivo()} + argumentos);
    if (!processo.waitForFinished(120000))
        processo.kill();
    codigo = processo.exitCode();
    return QString::fromUtf8(processo.readAllStandardOutput()) +
           QString::fromUtf8(processo.readAllStandardError());
}

void TestConsultaHost::leiturasImprimemATelaEGravamImagens()
{
    const QString vendida = m_planta->amostra(u"Vendida"_s).code;
    const QString inexistente = m_planta->amostra(u"Caixa não localizada !"_s).code;
    const QString imagens = m_pasta.filePath(u"imagens"_s);
    int codigo = -1;

    const QString saida =
        rodar({u"--scan"_s, vendida, u"--scan"_s, inexistente, u"--screenshots"_s, imagens},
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

void TestConsultaHost::estacaoComLeitorMarcaInformarManualmente()
{
    int codigo = -1;

    const QString saida =
        rodar({u"--scan"_s, m_planta->amostra(u"Bloqueada"_s).code}, u"EXPEDICAO01"_s, codigo);

    QCOMPARE(codigo, 0);
    QVERIFY2(saida.contains(u"  Status: Bloqueada"_s), qPrintable(saida));
}

KORVA_TEST_MAIN(TestConsultaHost)
#include "tst_consultahost.moc"
