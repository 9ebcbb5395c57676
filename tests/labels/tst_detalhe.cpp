#include "labels/GradeConsulta.h"
#include "labels/U_ConsultaEtiquetaDetalhe.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/Form.h"
#include "tests/labels/GridText.h"
#include "tests/labels/WrittenPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WorkstationLocale.h"

#include "hostdb/adapter/model/Catalog.h"

#include <QTest>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

const QDateTime producao(QDate(2026, 3, 15), QTime(8, 0));
// The day of the integrated box and of the boneless meat it was imported from.
const QDateTime integracao(QDate(2026, 3, 16), QTime(7, 30));

// Boxes of the data set below.
constexpr double caixaDeDuasRecepcoes = 1000;
constexpr double caixaDeUmaRecepcao = 1001;
constexpr double caixaSemOrigem = 1002;
constexpr double quartoComOsso = 1003;
constexpr double caixaIntegrada = 1004;

void writePlant(WrittenPlant &planta)
{
    auto inserir = [&](const char *tabela, const QVariantMap &linha) {
        planta.insert(QString::fromLatin1(tabela), linha);
    };
    inserir("KORVA_VEN.PRODUTO", {{u"SEQUENCIAL_PRODUTO"_s, 10},
                                  {u"DESCRICAO"_s, u"CONTRAFILE"_s},
                                  {u"TIPO_CLASSIFICACAO"_s, u"CSO"_s}});
    inserir("KORVA_VEN.PRODUTO", {{u"SEQUENCIAL_PRODUTO"_s, 20},
                                  {u"DESCRICAO"_s, u"QUARTO TRASEIRO"_s},
                                  {u"TIPO_CLASSIFICACAO"_s, u"CCO"_s}});
    for (int tabela : {100, 101, 102, 103})
        inserir("KORVA_PCP.TABELA_PCP", {{u"ID_TABELA_PCP"_s, tabela},
                                         {u"CODIGO_EMPRESA"_s, 1},
                                         {u"DATA_PROGRAMACAO"_s, producao}});
    inserir("KORVA_PCP.ORDEM_PRODUCAO", {{u"ID_ORDEM_PRODUCAO"_s, 200}, {u"ID_TABELA_PCP"_s, 100}});
    inserir("KORVA_PCP.ORDEM_PRODUCAO", {{u"ID_ORDEM_PRODUCAO"_s, 201}, {u"ID_TABELA_PCP"_s, 103}});
    // The boxes: printed a few seconds after production, so no date filter picks them up.
    const QList<std::pair<int, int>> caixas{{1000, 100}, {1001, 103}, {1002, 101}};
    for (const auto &[caixa, tabela] : caixas)
        inserir("KORVA_PCP.LOTE_ENTRADA", {{u"ID_LOTE_ENTRADA"_s, caixa},
                                           {u"ID_TABELA_PCP"_s, tabela},
                                           {u"SEQUENCIAL_PRODUTO"_s, 10},
                                           {u"DATA_PRODUCAO"_s, producao},
                                           {u"DATA_IMPRESSA"_s, producao.addSecs(5)}});

    // Quarters received from other plants, boned into the production order of table 100.
    inserir("KORVA_VEN.ENTIDADE", {{u"ID_ENTIDADE"_s, 9},
                                   {u"CODIGO_ENTIDADE"_s, 4001},
                                   {u"NOME"_s, u"Frigorífico Serra Azul"_s}});
    inserir("KORVA_VEN.ENTIDADE", {{u"ID_ENTIDADE"_s, 10},
                                   {u"CODIGO_ENTIDADE"_s, 4002},
                                   {u"NOME"_s, u"Frigorífico Vale Verde"_s}});
    inserir("KORVA_VEN.RECEPCAO_PRODUTO", {{u"ID_RECEPCAO_PRODUTO"_s, 501}, {u"ID_ENTIDADE"_s, 9}});
    inserir("KORVA_VEN.RECEPCAO_PRODUTO",
            {{u"ID_RECEPCAO_PRODUTO"_s, 502}, {u"ID_ENTIDADE"_s, 10}});
    inserir("KORVA_PCP.RECEPCAO_ITEM_RASTREADO",
            {{u"ID_RECEPCAO_ITEM_RASTREADO"_s, 601}, {u"SIF"_s, u"1234"_s}});
    struct Quarter
    {
        int lote;
        int item;
        int recepcao;
        QVariant rastreado;
        QDate abate;
        double peso;
        int caixa;
    };
    const QList<Quarter> quartos{{2001, 3001, 501, 601, {2026, 3, 10}, 1000.25, 1000},
                                 {2002, 3002, 501, 601, {2026, 3, 10}, 234.25, 1000},
                                 {2003, 3003, 502, {}, {2026, 3, 11}, 82.5, 1000},
                                 {2004, 3004, 502, {}, {2026, 3, 11}, 10, 1001}};
    int pesagem = 7000;
    for (const Quarter &q : quartos) {
        inserir("KORVA_VEN.ITEM_RECEPCAO_PRODUTO",
                {{u"ID_ITEM_RECEPCAO_PRODUTO"_s, q.item},
                 {u"ID_RECEPCAO_PRODUTO"_s, q.recepcao},
                 {u"ID_RECEPCAO_ITEM_RASTREADO"_s, q.rastreado}});
        inserir("KORVA_PCP.LOTE_ENTRADA", {{u"ID_LOTE_ENTRADA"_s, q.lote},
                                           {u"ID_ITEM_RECEPCAO_PRODUTO"_s, q.item},
                                           {u"SEQUENCIAL_PRODUTO"_s, 20},
                                           {u"DATA_ABATE"_s, q.abate.startOfDay()}});
        // Box 1001 comes from an order of its own, so it does not mix with box 1000.
        const int ordem = q.caixa == 1000 ? 200 : 201;
        inserir("KORVA_PEC.PESAGEM_DESOSSA", {{u"ID_PESAGEM_DESOSSA"_s, ++pesagem},
                                              {u"ID_ORDEM_PRODUCAO"_s, ordem},
                                              {u"ID_LOTE_ENTRADA"_s, q.lote},
                                              {u"PESO"_s, q.peso}});
    }

    // A bone-in quarter of the plant's own slaughter lot.
    inserir("KORVA_PEC.PROPRIEDADE_RURAL", {{u"ID_PROPRIEDADE_RURAL"_s, 60},
                                            {u"NOME"_s, u"Fazenda Boa Vista"_s},
                                            {u"CIDADE"_s, u"Lins"_s},
                                            {u"UF"_s, u"SP"_s}});
    inserir("KORVA_PEC.LOTE_ABATE", {{u"ID_LOTE_ABATE"_s, 50},
                                     {u"DATA"_s, QDate(2026, 3, 9).startOfDay()},
                                     {u"SEQUENCIA"_s, 3},
                                     {u"ID_PROPRIEDADE_RURAL"_s, 60}});
    inserir("KORVA_PEC.REGISTRO_ABATE", {{u"ID_REGISTRO_ABATE"_s, 9001}, {u"ID_LOTE_ABATE"_s, 50}});
    inserir("KORVA_PCP.LOTE_ENTRADA", {{u"ID_LOTE_ENTRADA"_s, 1003},
                                       {u"ID_TABELA_PCP"_s, 102},
                                       {u"SEQUENCIAL_PRODUTO"_s, 20},
                                       {u"DATA_PRODUCAO"_s, producao}});
    inserir("KORVA_PCP.QUARTEIO", {{u"ID_QUARTEIO"_s, 8001},
                                   {u"ID_TABELA_PCP"_s, 102},
                                   {u"ID_LOTE_ENTRADA"_s, 1003},
                                   {u"ID_REGISTRO_ABATE"_s, 9001},
                                   {u"PESO"_s, 95.4}});

    // Boneless meat of that lot, boned in the order of table 104 and printed on the production
    // day, as the host keeps a printing date; the integrated box, with no table of its own,
    // takes its traceability from it.
    inserir(
        "KORVA_PCP.TABELA_PCP",
        {{u"ID_TABELA_PCP"_s, 104}, {u"CODIGO_EMPRESA"_s, 1}, {u"DATA_PROGRAMACAO"_s, producao}});
    inserir("KORVA_PCP.ORDEM_PRODUCAO", {{u"ID_ORDEM_PRODUCAO"_s, 202}, {u"ID_TABELA_PCP"_s, 104}});
    inserir("KORVA_PCP.LOTE_ENTRADA", {{u"ID_LOTE_ENTRADA"_s, 1006},
                                       {u"ID_TABELA_PCP"_s, 105},
                                       {u"SEQUENCIAL_PRODUTO"_s, 20},
                                       {u"DATA_PRODUCAO"_s, producao}});
    inserir("KORVA_PCP.QUARTEIO", {{u"ID_QUARTEIO"_s, 8002},
                                   {u"ID_TABELA_PCP"_s, 105},
                                   {u"ID_LOTE_ENTRADA"_s, 1006},
                                   {u"ID_REGISTRO_ABATE"_s, 9001},
                                   {u"PESO"_s, 90.1}});
    inserir("KORVA_PEC.PESAGEM_DESOSSA", {{u"ID_PESAGEM_DESOSSA"_s, 7100},
                                          {u"ID_ORDEM_PRODUCAO"_s, 202},
                                          {u"ID_LOTE_ENTRADA"_s, 1006},
                                          {u"PESO"_s, 61.5}});
    inserir("KORVA_PCP.LOTE_ENTRADA", {{u"ID_LOTE_ENTRADA"_s, 1005},
                                       {u"ID_TABELA_PCP"_s, 104},
                                       {u"SEQUENCIAL_PRODUTO"_s, 10},
                                       {u"DATA_PRODUCAO"_s, integracao},
                                       {u"DATA_IMPRESSA"_s, integracao.date().startOfDay()}});
    inserir("KORVA_PCP.LOTE_ENTRADA", {{u"ID_LOTE_ENTRADA"_s, 1004},
                                       {u"SEQUENCIAL_PRODUTO"_s, 10},
                                       {u"DATA_PRODUCAO"_s, integracao}});
}

// What the shown screen displayed, read while it waits for the operator.
struct Seen
{
    bool assentou = false;
    QString titulo;
    QStringList colunas;
    QStringList linhas;
};

ModalAnswer::Action readAndClose(Seen &visto, const QString &imagem = {})
{
    return [&visto, imagem](QWidget *janela) {
        auto *grade = janela->findChild<GradeConsulta *>(u"cxGridPrincipal"_s);
        visto.assentou = waitForTheGridToSettle(janela, grade);
        visto.titulo = janela->windowTitle();
        visto.colunas = columnCaptions(grade);
        visto.linhas = rowTexts(grade);
        if (!imagem.isEmpty())
            korva::test::renderToPng(janela, korva::test::renderPath(imagem));
        QTest::keyClick(grade, Qt::Key_Escape);
    };
}

} // namespace

class DetalheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listsWhereTheMeatCameFrom_data();
    void listsWhereTheMeatCameFrom();
    void weightsInTheSeparatorsOfEachLocale_data();
    void weightsInTheSeparatorsOfEachLocale();
    void aSecondCallShowsOnlyTheNewBox();
    void warnsInsteadOfShowingAnEmptyList();
    void databaseErrorsReachTheCaller();

private:
    TF_ConsultaEtiquetaDetalhe *createScreen();

    std::unique_ptr<WrittenPlant> m_planta;
    TF_ConsultaEtiquetaDetalhe *m_tela = nullptr;
};

void DetalheTest::initTestCase()
{
    // Brazilian separators, so thousands and decimals cannot be mistaken for each other.
    korva::db::FormatSettings &formatos = korva::db::FormatSettings::global();
    formatos.decimalSeparator = u',';
    formatos.thousandSeparator = u'.';
    formatos.shortDateFormat = u"dd/mm/yyyy"_s;
}

void DetalheTest::init()
{
    m_planta = std::make_unique<WrittenPlant>();
}

void DetalheTest::cleanup()
{
    if (m_tela)
        m_tela->dispose();
    m_tela = nullptr;
    m_planta.reset();
}

TF_ConsultaEtiquetaDetalhe *DetalheTest::createScreen()
{
    m_tela = korva::ui::Form::create<TF_ConsultaEtiquetaDetalhe>(nullptr);
    return m_tela;
}

void DetalheTest::listsWhereTheMeatCameFrom_data()
{
    QTest::addColumn<double>("caixa");
    QTest::addColumn<QDateTime>("dataProducao");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("quarters of two receptions")
        << caixaDeDuasRecepcoes << producao
        << QStringList{
               u"10/03/2026 | 501 | 4001 - Frigorífico Serra Azul - SIF: 1234 | 1.234,500"_s,
               u"11/03/2026 | 502 | 4002 - Frigorífico Vale Verde | 82,500"_s};
    QTest::newRow("bone-in quarter of a slaughter lot")
        << quartoComOsso << producao
        << QStringList{u"09/03/2026 | 3 | Fazenda Boa Vista - Lins/SP | 95,400"_s};
    // Given the production instant, found by its day: the date is bound without its time.
    QTest::newRow("boneless meat printed on the production day")
        << caixaIntegrada << integracao
        << QStringList{u"09/03/2026 | 3 | Fazenda Boa Vista - Lins/SP | 61,500"_s};
}

void DetalheTest::listsWhereTheMeatCameFrom()
{
    QFETCH(double, caixa);
    QFETCH(QDateTime, dataProducao);
    QFETCH(QStringList, linhas);
    writePlant(*m_planta);
    m_planta->open();
    Seen visto;
    const bool primeiraLinha = caixa == caixaDeDuasRecepcoes;
    ModalAnswer resposta(
        ModalAnswer::byObjectName(u"F_ConsultaEtiquetaDetalhe"_s),
        readAndClose(visto, primeiraLinha ? u"TF_ConsultaEtiquetaDetalhe"_s : QString()));
    createScreen()->exibirDetalhes(caixa, dataProducao);
    KORVA_VERIFY_ANSWERED(resposta);
    QVERIFY(visto.assentou);
    QCOMPARE(visto.titulo, u"Detalhes Rastreabilidade"_s);
    QCOMPARE(visto.colunas,
             (QStringList{u"Data Abate"_s, u"Lote/Recepção"_s, u"Procedência"_s, u"Peso"_s}));
    QCOMPARE(visto.linhas, linhas);
    QVERIFY(!m_tela->isVisible());
}

void DetalheTest::weightsInTheSeparatorsOfEachLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("caixa");
    QTest::addColumn<QStringList>("linhas");

    // As a Brazilian workstation shows them.
    const struct
    {
        const char *name;
        double caixa;
        QStringList linhas;
    } cases[] = {
        {"thousands and tenths",
         caixaDeDuasRecepcoes,
         {u"10/03/2026 | 501 | 4001 - Frigorífico Serra Azul - SIF: 1234 | 1.234,500"_s,
          u"11/03/2026 | 502 | 4002 - Frigorífico Vale Verde | 82,500"_s}},
        {"a whole weight",
         caixaDeUmaRecepcao,
         {u"11/03/2026 | 502 | 4002 - Frigorífico Vale Verde | 10,000"_s}},
    };
    // Each locale is set here: this test's own separators are Brazilian whatever the process's.
    for (const korva::test::CheckedLocale &locale : korva::test::checkedLocales()) {
        if (locale.own)
            continue;
        for (const auto &row : cases) {
            QStringList linhas;
            for (const QString &linha : row.linhas)
                linhas << korva::test::inSeparatorsOf(linha, locale.locale);
            QTest::addRow("%s, %s", locale.name.constData(), row.name)
                << locale.locale << row.caixa << linhas;
        }
    }
}

void DetalheTest::weightsInTheSeparatorsOfEachLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(double, caixa);
    QFETCH(QStringList, linhas);
    const korva::test::WorkstationLocale workstation(locale);
    writePlant(*m_planta);
    m_planta->open();
    Seen visto;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_ConsultaEtiquetaDetalhe"_s),
                         readAndClose(visto));

    createScreen()->exibirDetalhes(caixa, producao);

    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(visto.linhas, linhas);
}

void DetalheTest::aSecondCallShowsOnlyTheNewBox()
{
    writePlant(*m_planta);
    m_planta->open();
    TF_ConsultaEtiquetaDetalhe *tela = createScreen();
    Seen primeiro;
    {
        ModalAnswer resposta(ModalAnswer::byObjectName(u"F_ConsultaEtiquetaDetalhe"_s),
                             readAndClose(primeiro));
        tela->exibirDetalhes(caixaDeDuasRecepcoes, producao);
        KORVA_VERIFY_ANSWERED(resposta);
    }
    Seen segundo;
    ModalAnswer resposta(ModalAnswer::byObjectName(u"F_ConsultaEtiquetaDetalhe"_s),
                         readAndClose(segundo));
    tela->exibirDetalhes(caixaDeUmaRecepcao, producao);
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(primeiro.linhas.size(), 2);
    QCOMPARE(segundo.linhas,
             QStringList{u"11/03/2026 | 502 | 4002 - Frigorífico Vale Verde | 10,000"_s});
}

void DetalheTest::warnsInsteadOfShowingAnEmptyList()
{
    writePlant(*m_planta);
    m_planta->open();
    TF_ConsultaEtiquetaDetalhe *tela = createScreen();
    bool telaApareceu = false;
    ModalAnswer resposta(ModalAnswer::anyModal(), [&](QWidget *janela) {
        telaApareceu = tela->isVisible();
        ModalAnswer::clickButton(u"OK"_s)(janela);
    });
    tela->exibirDetalhes(caixaSemOrigem, producao);
    KORVA_VERIFY_ANSWERED(resposta);
    QCOMPARE(resposta.seenObjectName(), u"MessageDialog"_s);
    QCOMPARE(resposta.seenText(), u"Etiqueta informada não possui detalhes!"_s);
    QVERIFY(!telaApareceu);
    QVERIFY(!tela->isVisible());
}

void DetalheTest::databaseErrorsReachTheCaller()
{
    writePlant(*m_planta);
    m_planta->execute(u"DROP TABLE "_s +
                      hostdb::sqliteTableName(u"KORVA_PCP"_s, u"RECEPCAO_ITEM_RASTREADO"_s));
    m_planta->open();
    // A window shown before the exception would block the call until this answer closed it.
    ModalAnswer nenhuma(ModalAnswer::anyModal(), ModalAnswer::clickButton(u"OK"_s));
    QVERIFY_THROWS_EXCEPTION(korva::db::DatabaseError,
                             createScreen()->exibirDetalhes(caixaDeDuasRecepcoes, producao));
    QVERIFY2(nenhuma.seenObjectName().isEmpty(), qPrintable(nenhuma.seenText()));
}

KORVA_TEST_MAIN(DetalheTest)

#include "tst_detalhe.moc"
