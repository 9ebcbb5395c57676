#include "host/HostDatabase.h"
#include "host/HostWindow.h"
#include "host/ModuleLoader.h"
#include "platform/db/Field.h"
#include "tests/labels/GeneratedPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QAction>
#include <QPlainTextEdit>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

// The demo host's scripted runs on the generated plant, as a script runs the program: every
// window that comes up is printed with its text and answered, and the run ends.
class HostScriptsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void everyWindowIsPrintedAndAnswered_data();
    void everyWindowIsPrintedAndAnswered();
    void eachHistoryEventIsPrinted_data();
    void eachHistoryEventIsPrinted();
    void aSignalEndsTheHostAsSairDoes_data();
    void aSignalEndsTheHostAsSairDoes();
    void theErrorsMenuBringsUpTheErrorWindowAndTheReport();

private:
    std::unique_ptr<GeneratedPlant> m_planta;
    std::unique_ptr<QTemporaryDir> m_pasta;
};

void HostScriptsTest::initTestCase()
{
    m_planta = std::make_unique<GeneratedPlant>();
}

void HostScriptsTest::init()
{
    m_planta->renew(QString());
    m_pasta = std::make_unique<QTemporaryDir>();
}

void HostScriptsTest::everyWindowIsPrintedAndAnswered_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("estacao");
    QTest::addColumn<bool>("portIniIlegivel");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("janela");

    QTest::newRow("a query without the parameter the first generation fills")
        << QStringList{u"--search"_s,
                       u"F_PesquisaGlobal"_s,
                       u"--search-sql"_s,
                       u"select 'A''B' codigo, 1 n from dual union all "
                       u"select 'C\\D', 2 from dual"_s,
                       u"--result-field"_s,
                       u"1"_s,
                       u"--default-field"_s,
                       u"1"_s,
                       u"--word"_s,
                       u"x"_s}
        << QString() << false << 1
        << u"window: Mensagem: A consulta da pesquisa não tem o parâmetro que a tela informa. "
           u"Contate o suporte."_s;
    QTest::newRow("an active flag guessed from a column named NOME_INATIVO")
        << QStringList{u"--search"_s, u"F_PesquisaGlobal5Report"_s, u"--search-sql"_s,
                       u"select 0 sel, codigo_almoxarifado codigo, nome nome_inativo "
                       u"from korva_mat.almoxarifado"_s}
        << QString() << false << 1
        << u"window: Mensagem: Campo inexistente no banco de dados. Contate o suporte."_s;
    QTest::newRow("a default field the grid's query does not have")
        << QStringList{u"--search"_s,        u"F_PesquisaGlobal5"_s,
                       u"--default-field"_s, u"9"_s,
                       u"--word"_s,          u"001"_s}
        << QString() << false << 1
        << u"window: Mensagem: A pesquisa pediu um campo que a consulta não tem. Contate o "
           u"suporte."_s;
    QTest::newRow("a carriage return inside a typed code")
        << QStringList{u"--scan"_s, u"0010000\r06001"_s} << u"SEM-LEITOR-01"_s << false << 0
        << u"  message: Caixa não localizada ! | Caixa não localizada !"_s;
    QTest::newRow("an unreadable PORT.INI")
        << QStringList{u"--scan"_s, u"001000006001"_s} << u"EXPEDICAO01"_s << true << 1
        << u"opening: Mensagem: Não foi possível ler as configurações do leitor (PORT.INI). "
           u"Verifique o arquivo; a leitura pode ser informada manualmente."_s;
}

void HostScriptsTest::everyWindowIsPrintedAndAnswered()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, estacao);
    QFETCH(bool, portIniIlegivel);
    QFETCH(int, codigo);
    QFETCH(QString, janela);
    // A folder of that name is a PORT.INI that cannot be read.
    if (portIniIlegivel)
        QVERIFY(QDir(m_pasta->path()).mkdir(u"PORT.INI"_s));
    int saiu = -1;

    const QString saida = m_planta->runHost(argumentos, m_pasta->path(), saiu, estacao);

    QCOMPARE(saiu, codigo);
    const QStringList linhas = saida.split(u'\n');
    QVERIFY2(linhas.contains(janela), qPrintable(saida));
    // No window is printed without its text.
    for (const QString &linha : linhas)
        QVERIFY2(!linha.endsWith(u"Mensagem: "_s), qPrintable(saida));
}

void HostScriptsTest::eachHistoryEventIsPrinted_data()
{
    QTest::addColumn<QString>("comentario");
    QTest::addColumn<QStringList>("eventos");

    QTest::newRow("a box produced and sold")
        << u"a sold box"_s
        << QStringList{u"3\t"_s, u"\tFaturamento\t19.84 Kg\tVendida"_s,
                       u"\tExpedição\t19.84 Kg\tExpedida"_s, u"\tProdução\t19.84 Kg\tProduzida"_s};
    QTest::newRow("a box returned by the customer, with more events than the list shows")
        << u"returned by the customer"_s << QStringList{u"4\t"_s, u"\tProdução\t"_s};
}

void HostScriptsTest::eachHistoryEventIsPrinted()
{
    QFETCH(QString, comentario);
    QFETCH(QStringList, eventos);
    const QString codigo = m_planta->sampleAbout(comentario).code;
    int saiu = -1;

    const QString saida =
        m_planta->runHost({u"--scan"_s, codigo}, m_pasta->path(), saiu, u"SEM-LEITOR-01"_s);

    QCOMPARE(saiu, 0);
    const QStringList linhas = saida.split(u'\n');
    QStringList lidos;
    for (const QString &linha : linhas) {
        if (linha.startsWith(u"  history event: "_s))
            lidos << linha.mid(17);
    }
    QVERIFY2(linhas.contains(u"  history events: %1"_s.arg(lidos.size())), qPrintable(saida));
    // Number, date and time, operation, weight and status, in the panels' order (newest first).
    for (const QString &evento : lidos)
        QCOMPARE(evento.count(u'\t'), 4);
    QVERIFY2(lidos.first().startsWith(eventos.first()), qPrintable(saida));
    for (const QString &trecho : eventos)
        QVERIFY2(lidos.join(u'\n').contains(trecho), qPrintable(trecho + u"\n"_s + saida));
    QVERIFY2(lidos.last().startsWith(u"1\t"_s) && lidos.last().contains(u"\tProdução\t"_s),
             qPrintable(saida));
}

void HostScriptsTest::aSignalEndsTheHostAsSairDoes_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void HostScriptsTest::aSignalEndsTheHostAsSairDoes()
{
    QFETCH(int, sinal);
    // Its own temporary folder, to see what the host leaves in it.
    const QString temporaria = m_pasta->filePath(u"tmp"_s);
    QVERIFY(QDir().mkpath(temporaria));
    QStringList argumentos{u"--headless"_s, u"--db"_s, m_planta->filePath(), u"--virtual-reader"_s};
    for (int i = 0; i < 500; ++i)
        argumentos << u"--reader-scan"_s << m_planta->sample(u"Bloqueada"_s).code;
    QProcess host;
    QProcessEnvironment ambiente = m_planta->hostEnvironment(u"EXPEDICAO01"_s);
    ambiente.insert(u"TMPDIR"_s, temporaria);
    ambiente.remove(u"XDG_RUNTIME_DIR"_s);
    host.setProcessEnvironment(ambiente);
    host.setWorkingDirectory(m_pasta->path());
    host.start(QDir(qEnvironmentVariable("KORVA_BINARY_DIR")).filePath(u"bin/korva-host"_s),
               argumentos);
    QVERIFY(host.waitForStarted());
    QString saida;
    // Once the reader reads, PORT.INI, the reader's folder and its lock file are there.
    while (!saida.contains(u"reading 2:"_s) && host.state() == QProcess::Running) {
        host.waitForReadyRead(1000);
        saida += QString::fromUtf8(host.readAllStandardOutput());
    }
    QVERIFY2(QFile::exists(m_pasta->filePath(u"PORT.INI"_s)), qPrintable(saida));
    QVERIFY(!QDir(temporaria).isEmpty());

    QCOMPARE(::kill(pid_t(host.processId()), sinal), 0);
    QVERIFY(host.waitForFinished(60000));

    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 128 + sinal);
    const QString erros = QString::fromUtf8(host.readAllStandardError());
    QVERIFY2(erros.contains(sinal == SIGTERM ? u"korva-host: ended by SIGTERM"_s
                                             : u"korva-host: ended by SIGINT"_s),
             qPrintable(erros));
    QVERIFY(!QFile::exists(m_pasta->filePath(u"PORT.INI"_s)));
    QCOMPARE(QDir(temporaria).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    // The lock file of the reader's device is named after its path in the temporary folder.
    QString trecho = temporaria;
    trecho.replace(u'/', u'_');
    for (const QString &pasta : {u"/run/lock"_s, u"/var/lock"_s}) {
        for (const QString &trava : QDir(pasta).entryList(QDir::Files))
            QVERIFY2(!trava.contains(trecho), qPrintable(trava));
    }
}

void HostScriptsTest::theErrorsMenuBringsUpTheErrorWindowAndTheReport()
{
    using korva::test::ModalAnswer;
    qputenv("KORVA_DATABASE_USERNAME", m_planta->credentials().user.toLocal8Bit());
    qputenv("KORVA_DATABASE_PASSWORD", m_planta->credentials().password.toLocal8Bit());
    HostDatabase banco(m_planta->filePath());
    banco.setCompany(1);
    ModuleLoader modulo(
        QDir(qEnvironmentVariable("KORVA_BINARY_DIR")).filePath(u"lib/libkorva_etiqueta.so"_s));
    banco.writeHandOver(banco.handOverParameters(1, 1));
    modulo.dbSync(banco.handle());
    HostWindow janela(modulo, [] {});
    janela.show();

    QString mensagem;
    ModalAnswer erro(ModalAnswer::byObjectName(u"F_Erro"_s), [&](QWidget *window) {
        mensagem = window->findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText();
        ModalAnswer::clickButton(u"SpeedButton1"_s)(window);
    });
    janela.findChild<QAction *>(u"actionErroBanco"_s)->trigger();
    KORVA_VERIFY_ANSWERED(erro);
    QCOMPARE(mensagem, u"Tabela ou visão inexistente no banco de dados. Contate o suporte."_s);

    int linhas = -1;
    ModalAnswer relatorio(ModalAnswer::byObjectName(u"F_ProcessarContabilizacaoInconsistencia"_s),
                          [&](QWidget *window) {
                              linhas =
                                  window->findChild<QAbstractItemView *>()->model()->rowCount();
                              window->close();
                          });
    janela.findChild<QAction *>(u"actionInconsistencias"_s)->trigger();
    KORVA_VERIFY_ANSWERED(relatorio);
    // The demo data's two failing entries of company 1, cleared once the report is closed; the
    // posting itself changed nothing.
    QCOMPARE(linhas, 2);
    korva::db::Query contagem;
    contagem.setDatabaseName(HostDatabase::alias());
    contagem.setSql(u"select (select count(*) from korva_fis.inconsistencia_contabilizacao) "
                    u"INCONSISTENCIAS, (select count(*) from korva_fis.contabilizacao_pendente "
                    u"where codigo_empresa = 1) PENDENTES from dual"_s);
    contagem.open();
    QCOMPARE(contagem.fieldByName(u"INCONSISTENCIAS"_s).asInteger(), 0);
    QCOMPARE(contagem.fieldByName(u"PENDENTES"_s).asInteger(), 3);
    modulo.libExit();
    qunsetenv("KORVA_DATABASE_USERNAME");
    qunsetenv("KORVA_DATABASE_PASSWORD");
}

KORVA_TEST_MAIN(HostScriptsTest)
#include "tst_hostscripts.moc"
