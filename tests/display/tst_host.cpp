#include "tests/labels/PlantaGerada.h"
#include "tests/support/DisplayTest.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The demo host's scripted readings with pictures: it shows the inquiry on a private X server of
// its own and tells what that display shows.
class HostNaTelaTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void leiturasContamOsPaineisDaTela();

private:
    std::unique_ptr<PlantaGerada> m_planta;
    QTemporaryDir m_pasta;
};

void HostNaTelaTest::initTestCase()
{
    KORVA_REQUIRE_DISPLAY();
    m_planta = std::make_unique<PlantaGerada>();
    m_planta->renovar(QString());
}

void HostNaTelaTest::leiturasContamOsPaineisDaTela()
{
    const QString imagens = m_pasta.filePath(u"imagens"_s);
    QProcess host;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // As on a machine without a display: the host finds its own.
    ambiente.remove(u"QT_QPA_PLATFORM"_s);
    ambiente.remove(u"DISPLAY"_s);
    ambiente.insert(u"KORVA_DATABASE_USERNAME"_s, m_planta->credenciais().user);
    ambiente.insert(u"KORVA_DATABASE_PASSWORD"_s, m_planta->credenciais().password);
    ambiente.insert(u"KORVA_ROLE_PASSWORD"_s, m_planta->credenciais().rolePassword);
    ambiente.insert(u"ClientName"_s, u"SEM-LEITOR-01"_s);
    host.setProcessEnvironment(ambiente);
    host.setWorkingDirectory(m_pasta.path());
    host.start(QDir(QCoreApplication::applicationDirPath()).filePath(u"korva-host"_s),
               {u"--headless"_s, u"--db"_s, m_planta->arquivo(), u"--scan"_s,
                m_planta->amostraComentada(u"a sold box"_s).code, u"--scan"_s,
                m_planta->amostraComentada(u"returned by the customer"_s).code, u"--scan"_s,
                m_planta->amostra(u"Caixa não localizada !"_s).code, u"--screenshots"_s, imagens});
    QVERIFY2(host.waitForFinished(60000), qPrintable(host.errorString()));
    const QString saida = QString::fromUtf8(host.readAllStandardOutput());
    const QString erros = QString::fromUtf8(host.readAllStandardError());
    QCOMPARE(host.exitCode(), 0);

    QVERIFY2(!erros.contains(u"offscreen"_s), qPrintable(erros));
    QVERIFY2(!saida.contains(u"display:"_s), qPrintable(saida));
    // Three panels fill the list; the returned box's fourth is below them.
    QCOMPARE(saida.count(u"\n  history panels: 3\n"_s), 3);
    for (const QString &imagem : {u"leitura-1.png"_s, u"leitura-2.png"_s, u"leitura-3.png"_s,
                                  u"leitura-3-mensagem.png"_s, u"host.png"_s})
        QVERIFY2(!QImage(QDir(imagens).filePath(imagem)).isNull(), qPrintable(imagem));
}

KORVA_DISPLAY_TEST_MAIN(HostNaTelaTest)
#include "tst_host.moc"
