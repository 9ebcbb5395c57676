#include "tests/labels/GeneratedPlant.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/Rendering.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// xdotool on the test's display; its output, or nothing when it failed.
std::optional<QString> xdotool(const QStringList &argumentos)
{
    QProcess ferramenta;
    ferramenta.start(u"xdotool"_s, argumentos);
    if (!ferramenta.waitForFinished(30000) || ferramenta.exitCode() != 0) {
        ferramenta.kill();
        ferramenta.waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(ferramenta.readAllStandardOutput());
}

// Where the window of that title is on the screen, once it is shown.
QPoint windowPosition(const QString &titulo)
{
    const QString saida = xdotool({u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s,
                                   u"^"_s + titulo + u"$"_s, u"getwindowgeometry"_s, u"--shell"_s})
                              .value_or(QString());
    QPoint posicao(-1, -1);
    for (const QString &linha : saida.split(u'\n')) {
        if (linha.startsWith(u"X="_s))
            posicao.setX(linha.mid(2).toInt());
        else if (linha.startsWith(u"Y="_s))
            posicao.setY(linha.mid(2).toInt());
    }
    return posicao;
}

bool clickAt(QPoint ponto)
{
    return xdotool({u"mousemove"_s, QString::number(ponto.x()), QString::number(ponto.y()),
                    u"click"_s, u"1"_s})
        .has_value();
}

// What the X server shows on the whole screen, kept among the tier's captures.
QImage captureScreen(const QString &nome)
{
    const QImage tela = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    tela.save(korva::test::renderPath(u"display/"_s + nome));
    return tela;
}

// The red of a blocked box's status panel, counted on a capture.
int redPixels(const QImage &tela)
{
    int vermelhos = 0;
    for (int y = 0; y < tela.height(); ++y) {
        for (int x = 0; x < tela.width(); ++x)
            vermelhos += tela.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    }
    return vermelhos;
}

} // namespace

// The demo host's scripted readings with pictures: it shows the inquiry on a private X server of
// its own and tells what that display shows.
class HostDisplayTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readingsCountThePanelsTheDisplayShows();
    void sairEndsTheHostWithTheReaderAndAnInquiryOpen();
    void theReaderReadsIntoAModalInquiry();

private:
    // The host in its window on a fresh copy of the plant, with the virtual reader, at a reader
    // workstation.
    void startInItsWindow(QProcess &host, const QStringList &maisArgumentos);

    std::unique_ptr<GeneratedPlant> m_planta;
    QTemporaryDir m_pasta;
};

void HostDisplayTest::initTestCase()
{
    KORVA_REQUIRE_DISPLAY();
    m_planta = std::make_unique<GeneratedPlant>();
    m_planta->renew(QString());
}

void HostDisplayTest::readingsCountThePanelsTheDisplayShows()
{
    const QString imagens = m_pasta.filePath(u"imagens"_s);
    QProcess host;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // As on a machine without a display: the host finds its own.
    ambiente.remove(u"QT_QPA_PLATFORM"_s);
    ambiente.remove(u"DISPLAY"_s);
    ambiente.insert(u"KORVA_DATABASE_USERNAME"_s, m_planta->credentials().user);
    ambiente.insert(u"KORVA_DATABASE_PASSWORD"_s, m_planta->credentials().password);
    ambiente.insert(u"KORVA_ROLE_PASSWORD"_s, m_planta->credentials().rolePassword);
    ambiente.insert(u"ClientName"_s, u"SEM-LEITOR-01"_s);
    host.setProcessEnvironment(ambiente);
    host.setWorkingDirectory(m_pasta.path());
    host.start(QDir(QCoreApplication::applicationDirPath()).filePath(u"korva-host"_s),
               {u"--headless"_s, u"--db"_s, m_planta->filePath(), u"--scan"_s,
                m_planta->sampleAbout(u"a sold box"_s).code, u"--scan"_s,
                m_planta->sampleAbout(u"returned by the customer"_s).code, u"--scan"_s,
                m_planta->sample(u"Caixa não localizada !"_s).code, u"--screenshots"_s, imagens});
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

void HostDisplayTest::startInItsWindow(QProcess &host, const QStringList &maisArgumentos)
{
    m_planta->renew(QString());
    host.setProcessEnvironment(m_planta->hostEnvironment(u"EXPEDICAO01"_s));
    host.setWorkingDirectory(m_pasta.path());
    host.start(QDir(QCoreApplication::applicationDirPath()).filePath(u"korva-host"_s),
               QStringList{u"--db"_s, m_planta->filePath(), u"--virtual-reader"_s} +
                   maisArgumentos);
}

// The host in its window with the virtual reader and a non-modal inquiry open, driven with the
// mouse and keys through the X server: the reader's code waits for the inquiry, and Sair ends
// the host, leaving no PORT.INI behind.
void HostDisplayTest::sairEndsTheHostWithTheReaderAndAnInquiryOpen()
{
    QProcess host;
    startInItsWindow(host, {u"--reader-scan"_s, m_planta->sample(u"Bloqueada"_s).code});
    QVERIFY2(host.waitForStarted(), qPrintable(host.errorString()));
    const QPoint janela = windowPosition(u"Korva ERP \\(demo host\\)"_s);
    QVERIFY2(janela.x() >= 0, "the host's window did not come up");
    const QPoint leitor = windowPosition(u"Leitor virtual"_s);
    // The reader stands beside the host's window, not over its menu.
    QVERIFY2(leitor.x() >= janela.x() + 640, qPrintable(u"reader at %1"_s.arg(leitor.x())));

    // Módulo, then its second entry: the non-modal inquiry.
    QVERIFY(clickAt(janela + QPoint(70, 10)));
    QVERIFY(xdotool({u"key"_s, u"Down"_s, u"Down"_s, u"Return"_s}));
    QVERIFY2(windowPosition(u"Consulta Etiqueta"_s).x() >= 0, "the inquiry did not come up");
    // The reader's code, sent once the inquiry reads: the box's status on the screen.
    QTest::qWait(3000);
    captureScreen(u"host-leitor-consulta"_s);

    // Arquivo, then its last entry: Sair.
    QVERIFY(clickAt(janela + QPoint(25, 10)));
    QVERIFY(xdotool({u"key"_s, u"Up"_s, u"Return"_s}));
    QVERIFY2(host.waitForFinished(60000), "Sair left the host running");
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    QVERIFY(!QFile::exists(m_pasta.filePath(u"PORT.INI"_s)));
}

// A modal inquiry blocks every window of the host; the reader, a program of its own, still takes
// a code typed into it and sends it to the inquiry.
void HostDisplayTest::theReaderReadsIntoAModalInquiry()
{
    QProcess host;
    startInItsWindow(host, {});
    QVERIFY2(host.waitForStarted(), qPrintable(host.errorString()));
    const QPoint janela = windowPosition(u"Korva ERP \\(demo host\\)"_s);
    const QPoint leitor = windowPosition(u"Leitor virtual"_s);
    QVERIFY(janela.x() >= 0 && leitor.x() >= 0);

    // Módulo, then its first entry: the modal inquiry.
    QVERIFY(clickAt(janela + QPoint(70, 10)));
    QVERIFY(xdotool({u"key"_s, u"Down"_s, u"Return"_s}));
    const QPoint consulta = windowPosition(u"Consulta Etiqueta"_s);
    QVERIFY2(consulta.x() >= 0, "the inquiry did not come up");
    QTest::qWait(1000);
    QCOMPARE(redPixels(captureScreen(u"host-consulta-modal"_s)), 0);
    // The reader's code field, then the blocked box's code and Enter.
    QVERIFY(clickAt(leitor + QPoint(110, 58)));
    QVERIFY(xdotool({u"type"_s, m_planta->sample(u"Bloqueada"_s).code}));
    QVERIFY(xdotool({u"key"_s, u"Return"_s}));
    QTest::qWait(3000);
    QVERIFY2(redPixels(captureScreen(u"host-consulta-modal-leitor"_s)) > 1000,
             "the blocked box did not come up on the modal inquiry");

    // The inquiry's "<F10> Sair" closes it; then Arquivo, Sair.
    QVERIFY(clickAt(consulta + QPoint(38, 16)));
    QTest::qWait(500);
    QVERIFY(clickAt(janela + QPoint(25, 10)));
    QVERIFY(xdotool({u"key"_s, u"Up"_s, u"Return"_s}));
    QVERIFY2(host.waitForFinished(60000), "Sair left the host running");
    QCOMPARE(host.exitCode(), 0);
    QVERIFY(!QFile::exists(m_pasta.filePath(u"PORT.INI"_s)));
    // The reader's program ended with the host.
    QVERIFY(!xdotool({u"search"_s, u"--name"_s, u"^Leitor virtual$"_s}));
}

KORVA_DISPLAY_TEST_MAIN(HostDisplayTest)
#include "tst_host.moc"
