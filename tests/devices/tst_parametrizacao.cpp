#include "devices/U_ParametrizacaoPeriferico.h"

#include "hostdb/adapter/model/Catalog.h"
#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/standin/Credentials.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "tests/support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString estacao = u"BALANCA01"_s;
constexpr qint32 empresa = 1;

#define CAMPO(nome)                                                                                \
    {                                                                                              \
        QStringLiteral(#nome), QVariant::fromValue(p.nome)                                         \
    }
#define ENUMERADO(nome)                                                                            \
    {                                                                                              \
        QStringLiteral(#nome), int(p.nome)                                                         \
    }
#define CURTO(nome)                                                                                \
    {                                                                                              \
        QStringLiteral(#nome), int(p.nome)                                                         \
    }

// Every field by its name, so one comparison covers a whole record.
QVariantMap fieldsOf(const TParametrizacaoPeriferico &p)
{
    return {CAMPO(Parametrizado),
            CAMPO(ArmazenaBuffer),
            CAMPO(Balanca),
            CAMPO(TipoRotinaBalanca),
            CAMPO(PortaComunicacao),
            CAMPO(TempoEspera),
            CAMPO(CaracterEstab),
            CAMPO(CaracterOsc),
            CAMPO(MascaraStringPeso),
            CAMPO(UtilizaEstabilizacaoBalanca),
            CAMPO(UtilizaEstabilizacaoBalancao),
            CAMPO(TamanhoBuffer),
            CAMPO(TamanhoString),
            CAMPO(NumeroDecimais),
            CAMPO(CaracterInicio),
            CAMPO(CaracterFim),
            CAMPO(PosicoesInicioPeso),
            CAMPO(PosicoesInicioEstab),
            CAMPO(QuantidadeVerificacaoPeso),
            CAMPO(VariacaoVerificacaoPeso),
            CAMPO(BitsSegundos),
            CAMPO(BitsDados),
            CAMPO(BitsParada),
            ENUMERADO(Paridade),
            ENUMERADO(ControleFluxo),
            CAMPO(IntervaloPeso),
            CAMPO(PortaComunicacaoLeitor),
            CAMPO(TipoLeitor),
            CAMPO(StringInicioLeitor),
            CAMPO(StringFimLeitor),
            CAMPO(BitsSegundosLeitor),
            CAMPO(BitsDadosLeitor),
            CAMPO(BitsParadaLeitor),
            ENUMERADO(ParidadeLeitor),
            ENUMERADO(ControleFluxoLeitor),
            CAMPO(EnviarFeedBackLeitorSerial),
            CAMPO(FormaEnvioPeso),
            CAMPO(PosicaoInicioIndicadorPesagem),
            CAMPO(TamanhoIndicadorPesagem),
            CAMPO(AtivaLeitor2),
            CAMPO(PortaComunicacaoLeitor2),
            CAMPO(TipoLeitor2),
            CAMPO(StringInicioLeitor2),
            CAMPO(StringFimLeitor2),
            CAMPO(BitsSegundosLeitor2),
            CAMPO(BitsDadosLeitor2),
            CAMPO(BitsParadaLeitor2),
            ENUMERADO(ParidadeLeitor2),
            ENUMERADO(ControleFluxoLeitor2),
            CAMPO(EnviarFeedBackLeitorSerial2),
            CAMPO(PortaComunicacaoLeitorPH),
            CAMPO(TipoLeitorPH),
            CAMPO(BitsSegundosLeitorPH),
            CAMPO(BitsDadosLeitorPH),
            CAMPO(BitsParadaLeitorPH),
            ENUMERADO(ParidadeLeitorPH),
            ENUMERADO(ControleFluxoLeitorPH),
            CAMPO(TerminalPossuiLeitorPH),
            CAMPO(StringInicioLeitorPH),
            CAMPO(StringFimLeitorPH),
            CAMPO(TamanhoMedicaoPH),
            CAMPO(PosicaoInicioMedicaoPH),
            CAMPO(NumeroDecimaisMedicaoPH),
            CAMPO(UsaSpoolImpressaoEtiqueta),
            CAMPO(TerminalSemPortaSerial),
            CAMPO(utilizaRFID),
            CAMPO(EquipClasConfirmacaoAuto),
            CAMPO(EquipClasCarcIniStr),
            CAMPO(EquipClasCarcFimStr),
            CAMPO(EquipClasPortaComunicacao),
            CAMPO(EquipClasBitsSegundos),
            CAMPO(EquipClasBitsDados),
            CAMPO(EquipClasBitsParada),
            ENUMERADO(EquipClasParidade),
            ENUMERADO(EquipClasControleFluxo),
            CURTO(PosicaoInicialToucinho),
            CURTO(TamanhoToucinho),
            CURTO(PosicaoInicialLombo),
            CURTO(TamanhoLombo),
            CURTO(PosicaoCarneMagra),
            CURTO(TamanhoCarneMagra),
            CURTO(ComandoLeituraPrix),
            CURTO(protocoloBalancaPrix),
            CURTO(trocarProdBalancaZerada),
            CURTO(protocoloCapturaPeso),
            CAMPO(portaImpressora1),
            CAMPO(portaImpressora2),
            CAMPO(balancaComunicacao),
            CAMPO(balancaIP),
            CURTO(balancaIpPorta),
            CURTO(terminalDIF),
            CURTO(detectar_porta_serial),
            CAMPO(id_parametro_balanca_item),
            CAMPO(id_parametro_balanca)};
}

// The fields that differ between two records, "name: got != expected", one per line.
QString differences(const QVariantMap &obtido, const QVariantMap &esperado)
{
    QStringList linhas;
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        const QVariant valor = obtido.value(it.key());
        if (valor != it.value() || valor.typeId() != it.value().typeId())
            linhas << u"%1: %2 (%3) != %4 (%5)"_s.arg(
                it.key(), valor.toString(), QString::fromLatin1(valor.typeName()),
                it.value().toString(), QString::fromLatin1(it.value().typeName()));
    }
    return linhas.join(u'\n');
}

// The base with some of its fields changed; a name the base lacks is a mistake of the test.
QVariantMap withChanges(QVariantMap base, const QVariantMap &alteracoes)
{
    for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it) {
        Q_ASSERT_X(base.contains(it.key()), "withChanges", qPrintable(it.key()));
        base.insert(it.key(), it.value());
    }
    return base;
}

QVariantMap headerRow(qint64 id, const QVariantMap &colunas = {})
{
    QVariantMap linha{
        {u"ID_PARAMETRO_BALANCA"_s, id}, {u"ESTACAO"_s, estacao}, {u"CODIGO_EMPRESA"_s, empresa}};
    linha.insert(colunas);
    return linha;
}

QVariantMap itemRow(qint64 id, qint64 idCabecalho, const QVariantMap &colunas = {})
{
    QVariantMap linha{{u"ID_PARAMETRO_BALANCA_ITEM"_s, id},
                      {u"ID_PARAMETRO_BALANCA"_s, idCabecalho}};
    linha.insert(colunas);
    return linha;
}

// Rows of the header, item and scale model tables.
struct Linhas
{
    QList<QVariantMap> cabecalhos;
    QList<QVariantMap> itens;
    QList<QVariantMap> modelos;
};

} // namespace

Q_DECLARE_METATYPE(Linhas)

class ParametrizacaoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void recordIsBlankWhenConstructed();
    void parityFromText_data();
    void parityFromText();
    void flowControlFromText_data();
    void flowControlFromText();
    void itemFormReplacesTheDefaultItemFilter();

    void loadsTheWorkstationRecord_data();
    void loadsTheWorkstationRecord();
    void wholeNumberColumnsDropTheFraction();
    void reloadingResetsTheRecordFirst();
    void databaseFailureLeavesTheResetRecordAndNoOpenQuery();

private:
    void writeRows(const Linhas &linhas);
    void openDatabase();
    TParametrizacaoPeriferico loadRecord(qint32 itemBalanca = 0);

    std::unique_ptr<QTemporaryDir> m_pasta;
    hostdb::Credentials m_credenciais = hostdb::Credentials::random();
    std::unique_ptr<korva::db::Database> m_banco;
};

void ParametrizacaoTest::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
}

void ParametrizacaoTest::cleanup()
{
    m_banco.reset();
    m_pasta.reset();
}

void ParametrizacaoTest::writeRows(const Linhas &linhas)
{
    hostdb::DatabaseWriter writer(m_pasta->filePath(u"host.db"_s), m_credenciais);
    for (const QVariantMap &linha : linhas.modelos)
        writer.insert(u"KORVA_PCP.BALANCA"_s, linha);
    for (const QVariantMap &linha : linhas.cabecalhos)
        writer.insert(u"KORVA_PCP.PARAMETRO_BALANCA"_s, linha);
    for (const QVariantMap &linha : linhas.itens)
        writer.insert(u"KORVA_PCP.PARAMETRO_BALANCA_ITEM"_s, linha);
    writer.finish();
    openDatabase();
}

void ParametrizacaoTest::openDatabase()
{
    m_banco = std::make_unique<korva::db::Database>();
    m_banco->setAlias(u"Data_Base"_s);
    m_banco->setLoginPrompt(false);
    m_banco->setParams({u"SERVER NAME="_s + m_pasta->filePath(u"host.db"_s),
                        u"USER NAME="_s + m_credenciais.user,
                        u"PASSWORD="_s + m_credenciais.password});
}

TParametrizacaoPeriferico ParametrizacaoTest::loadRecord(qint32 itemBalanca)
{
    TParametrizacaoPeriferico parametrizacao;
    CarregarParametrizacaoPeriferico(empresa, estacao, itemBalanca, parametrizacao);
    return parametrizacao;
}

void ParametrizacaoTest::recordIsBlankWhenConstructed()
{
    const QVariantMap campos = fieldsOf(TParametrizacaoPeriferico());
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        if (it.key().startsWith(u"id_parametro"_s))
            QVERIFY2(!it.value().isValid(), qPrintable(it.key()));
        else
            QVERIFY2(it.value() == QVariant(it.value().metaType()), qPrintable(it.key()));
    }
}

void ParametrizacaoTest::parityFromText_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("paridade");
    QTest::newRow("NENHUM") << u"NENHUM"_s << int(ppNenhum);
    QTest::newRow("nenhum") << u"nenhum"_s << int(ppNenhum);
    QTest::newRow("PAR") << u"PAR"_s << int(ppPar);
    QTest::newRow("ímpar lower case") << u"ímpar"_s << int(ppImpar);
    QTest::newRow("ÍMPAR") << u"ÍMPAR"_s << int(ppImpar);
    QTest::newRow("IMPAR without accent") << u"IMPAR"_s << int(ppEspaco);
    QTest::newRow("Marca") << u"Marca"_s << int(ppMarca);
    QTest::newRow("ESPAÇO") << u"ESPAÇO"_s << int(ppEspaco);
    QTest::newRow("empty") << QString() << int(ppEspaco);
    QTest::newRow("blank around") << u" PAR"_s << int(ppEspaco);
}

void ParametrizacaoTest::parityFromText()
{
    QFETCH(QString, texto);
    QFETCH(int, paridade);
    QCOMPARE(int(ParidadeDoTexto(texto)), paridade);
}

void ParametrizacaoTest::flowControlFromText_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("controle");
    QTest::newRow("NENHUM") << u"NENHUM"_s << int(cfNenhum);
    QTest::newRow("HARDWARE") << u"HARDWARE"_s << int(cfHardware);
    QTest::newRow("Hardware") << u"Hardware"_s << int(cfHardware);
    QTest::newRow("software lower case") << u"software"_s << int(cfSoftware);
    QTest::newRow("XON/XOFF") << u"XON/XOFF"_s << int(cfNenhum);
    QTest::newRow("empty") << QString() << int(cfNenhum);
}

void ParametrizacaoTest::flowControlFromText()
{
    QFETCH(QString, texto);
    QFETCH(int, controle);
    QCOMPARE(int(ControleFluxoDoTexto(texto)), controle);
}

void ParametrizacaoTest::itemFormReplacesTheDefaultItemFilter()
{
    const QStringList padrao = ComandoParametrizacaoPeriferico(0).split(u'\n');
    const QStringList doItem = ComandoParametrizacaoPeriferico(42).split(u'\n');
    QCOMPARE(padrao.size(), 107);
    QCOMPARE(padrao.first(), u"SELECT /*ROTINASBALANCA*/"_s);
    QCOMPARE(padrao.at(105), u" AND NVL(PBI.PADRAO,1)            = 1"_s);
    QCOMPARE(padrao.at(106), u" AND :ITEM_BALANCA = :ITEM_BALANCA"_s);
    QCOMPARE(doItem.size(), 106);
    QCOMPARE(doItem.mid(0, 105), padrao.mid(0, 105));
    QCOMPARE(doItem.last(), u" AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA"_s);
}

void ParametrizacaoTest::loadsTheWorkstationRecord_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<int>("itemBalanca");
    QTest::addColumn<QVariantMap>("esperado");

    const QVariantMap semLinha = fieldsOf(ParametrizacaoInicial());
    // What a row of NULLs gives: zeros, the routine's fallback "G", and the parity of no text.
    const QVariantMap linhaNula = withChanges(semLinha, {{u"Parametrizado"_s, true},
                                                         {u"TipoRotinaBalanca"_s, u"G"_s},
                                                         {u"UtilizaEstabilizacaoBalanca"_s, 0},
                                                         {u"UtilizaEstabilizacaoBalancao"_s, 0},
                                                         {u"Paridade"_s, int(ppEspaco)},
                                                         {u"ParidadeLeitor"_s, int(ppEspaco)},
                                                         {u"ParidadeLeitor2"_s, int(ppEspaco)},
                                                         {u"ParidadeLeitorPH"_s, int(ppEspaco)},
                                                         {u"EquipClasParidade"_s, int(ppEspaco)},
                                                         {u"id_parametro_balanca_item"_s, 0.0},
                                                         {u"id_parametro_balanca"_s, 7.0}});
    auto comLinha = [&](const QVariantMap &alteracoes) {
        return withChanges(linhaNula, alteracoes);
    };

    QTest::newRow("no header for the workstation and company")
        << Linhas{{headerRow(7, {{u"ESTACAO"_s, u"BALANCA02"_s}}),
                   headerRow(8, {{u"CODIGO_EMPRESA"_s, 2}})},
                  {},
                  {}}
        << 0 << semLinha;

    QTest::newRow("header without items")
        << Linhas{{headerRow(7, {{u"BALANCA"_s, u"toledo"_s},
                                 {u"UTILIZA_ESTABILIZACAO_BALANCA"_s, 1},
                                 {u"SLEEP"_s, 250},
                                 {u"BITS_SEGUNDOS"_s, 9600}})},
                  {},
                  {}}
        << 0
        << comLinha({{u"Balanca"_s, u"TOLEDO"_s},
                     {u"UtilizaEstabilizacaoBalanca"_s, 1},
                     {u"TempoEspera"_s, 250},
                     {u"BitsSegundos"_s, 9600}});

    QTest::newRow("only items with PADRAO 0")
        << Linhas{{headerRow(7)}, {itemRow(70, 7, {{u"PADRAO"_s, 0}})}, {}} << 0 << semLinha;

    QTest::newRow("item of another header")
        << Linhas{{headerRow(7), headerRow(8, {{u"ESTACAO"_s, u"BALANCA02"_s}})},
                  {itemRow(70, 7), itemRow(80, 8)},
                  {}}
        << 80 << semLinha;

    const QVariantMap modelo{{u"ID_BALANCA"_s, 3},
                             {u"NOME_MODELO_BALANCA"_s, u"Prix 3"_s},
                             {u"ROTINA"_s, u"p"_s},
                             {u"FORMA_ENVIO_PESO"_s, 2},
                             {u"POSICAO_INICIO_SEQ_PESAGEM"_s, 11},
                             {u"TAMANHO_SEQ_PESAGEM"_s, 4}};
    const QVariantMap cabecalhoComBalanca = headerRow(7, {{u"BALANCA"_s, u"toledo"_s},
                                                          {u"PORTA"_s, u"com1"_s},
                                                          {u"BITS_DADOS"_s, 8},
                                                          {u"PARIDADE"_s, u"PAR"_s}});
    const QVariantMap itemComModelo{{u"ID_BALANCA"_s, 3},
                                    {u"PORTA"_s, u"com2"_s},
                                    {u"PARIDADE"_s, u"marca"_s},
                                    {u"TAMANHO_BUFFER"_s, 64},
                                    {u"TAMANHO_SEQ_PESAGEM"_s, 9},
                                    {u"COMUNICACAO"_s, u"TCP"_s},
                                    {u"IP"_s, u"10.0.0.7"_s},
                                    {u"IP_PORTA"_s, 4001},
                                    {u"COMANDO_LEITURA_BALANCA"_s, 5},
                                    {u"PROTOCOLO_CAPTURA_PESO"_s, 3},
                                    {u"DETECTAR_PORTA_SERIAL"_s, 1}};
    const QVariantMap doItemComModelo{
        {u"Balanca"_s, u"PRIX 3"_s},        {u"TipoRotinaBalanca"_s, u"P"_s},
        {u"PortaComunicacao"_s, u"COM2"_s}, {u"BitsDados"_s, 8},
        {u"Paridade"_s, int(ppMarca)},      {u"TamanhoBuffer"_s, 64},
        {u"FormaEnvioPeso"_s, 2},           {u"PosicaoInicioIndicadorPesagem"_s, 11},
        {u"TamanhoIndicadorPesagem"_s, 9},  {u"balancaComunicacao"_s, u"TCP"_s},
        {u"balancaIP"_s, u"10.0.0.7"_s},    {u"balancaIpPorta"_s, 4001},
        {u"ComandoLeituraPrix"_s, 5},       {u"protocoloBalancaPrix"_s, 3},
        {u"protocoloCapturaPeso"_s, 3},     {u"detectar_porta_serial"_s, 1}};
    auto comItem = [](QVariantMap colunas, const QVariantMap &mais) {
        colunas.insert(mais);
        return colunas;
    };

    QTest::newRow("default item over the header, its model over the item's blanks")
        << Linhas{{cabecalhoComBalanca},
                  {itemRow(70, 7, comItem(itemComModelo, {{u"PADRAO"_s, 1}})),
                   itemRow(71, 7, {{u"PADRAO"_s, 0}, {u"PORTA"_s, u"COM9"_s}})},
                  {modelo}}
        << 0 << comLinha(comItem(doItemComModelo, {{u"id_parametro_balanca_item"_s, 70.0}}));

    QTest::newRow("item with PADRAO NULL is the default")
        << Linhas{{cabecalhoComBalanca},
                  {itemRow(70, 7, itemComModelo), itemRow(71, 7, {{u"PADRAO"_s, 0}})},
                  {modelo}}
        << 0 << comLinha(comItem(doItemComModelo, {{u"id_parametro_balanca_item"_s, 70.0}}));

    QTest::newRow("item form takes the named item whatever its PADRAO")
        << Linhas{{cabecalhoComBalanca},
                  {itemRow(70, 7, {{u"PADRAO"_s, 1}}),
                   itemRow(71, 7, comItem(itemComModelo, {{u"PADRAO"_s, 0}}))},
                  {modelo}}
        << 71 << comLinha(comItem(doItemComModelo, {{u"id_parametro_balanca_item"_s, 71.0}}));

    QTest::newRow("item without a model falls back to the header")
        << Linhas{{cabecalhoComBalanca}, {itemRow(70, 7, {{u"PADRAO"_s, 1}})}, {modelo}} << 0
        << comLinha({{u"Balanca"_s, u"TOLEDO"_s},
                     {u"PortaComunicacao"_s, u"COM1"_s},
                     {u"BitsDados"_s, 8},
                     {u"Paridade"_s, int(ppPar)},
                     {u"id_parametro_balanca_item"_s, 70.0}});

    QTest::newRow("parity and flow-control texts")
        << Linhas{{headerRow(7, {{u"PARIDADE"_s, u"IMPAR"_s},
                                 {u"PARIDADE_LEITOR"_s, u"ímpar"_s},
                                 {u"PARIDADE_LEITOR_2"_s, u""_s},
                                 {u"EQUIP_CLAS_PARIDADE"_s, u"Marca"_s},
                                 {u"CONTROLE_FLUXO"_s, u"XON/XOFF"_s},
                                 {u"CONTROLE_FLUXO_LEITOR"_s, u"software"_s},
                                 {u"CONTROLE_FLUXO_LEITOR_2"_s, u"Hardware"_s},
                                 {u"EQUIP_CLAS_CONTROLE_FLUXO"_s, u"NENHUM"_s}})},
                  {},
                  {}}
        << 0
        << comLinha({{u"Paridade"_s, int(ppEspaco)},
                     {u"ParidadeLeitor"_s, int(ppImpar)},
                     {u"ParidadeLeitor2"_s, int(ppEspaco)},
                     {u"ParidadeLeitorPH"_s, int(ppEspaco)},
                     {u"EquipClasParidade"_s, int(ppMarca)},
                     {u"ControleFluxo"_s, int(cfNenhum)},
                     {u"ControleFluxoLeitor"_s, int(cfSoftware)},
                     {u"ControleFluxoLeitor2"_s, int(cfHardware)},
                     {u"ControleFluxoLeitorPH"_s, int(cfNenhum)},
                     {u"EquipClasControleFluxo"_s, int(cfNenhum)}});

    QTest::newRow("first characters, upper-cased ports, texts as stored")
        << Linhas{{headerRow(7, {{u"CARACTER_ESTAB"_s, u"AB"_s},
                                 {u"CARACTER_ZERADA"_s, u"z"_s},
                                 {u"PORTA"_s, u"com1"_s},
                                 {u"TIPO_LEITOR"_s, u"s"_s},
                                 {u"PORTA_LEITOR"_s, u"com3"_s},
                                 {u"PORTA_LEITOR_2"_s, u"/dev/ttyusb0"_s},
                                 {u"PORTA_LEITOR_PH"_s, u"com5"_s},
                                 {u"EQUIP_CLAS_PORTA"_s, u"com6"_s},
                                 {u"TIPO_LEITOR_2"_s, u"s"_s},
                                 {u"TIPO_LEITOR_PH"_s, u"p"_s},
                                 {u"STRING_INICIO_LEITOR"_s, u"stx"_s},
                                 {u"STRING_FIM_LEITOR"_s, u"\r\n"_s},
                                 {u"STRING_INICIO_LEITOR_2"_s, u"a"_s},
                                 {u"STRING_FIM_LEITOR_2"_s, u"b"_s},
                                 {u"STRING_INICIO_LEITOR_PH"_s, u"c"_s},
                                 {u"STRING_FIM_LEITOR_PH"_s, u"d"_s},
                                 {u"EQUIP_CLAS_CARC_INI_STR"_s, u"ini"_s},
                                 {u"EQUIP_CLAS_CARC_FIM_STR"_s, u"fim"_s},
                                 {u"MASCARA_STRING_PESO"_s, u"ppppp.ppp"_s},
                                 {u"PORTA_IMPRESSORA_1"_s, u"lpt1"_s},
                                 {u"PORTA_IMPRESSORA_2"_s, u"\\\\srv\\zebra"_s}})},
                  {},
                  {}}
        << 0
        << comLinha({{u"CaracterEstab"_s, u"A"_s},
                     {u"CaracterOsc"_s, u"z"_s},
                     {u"PortaComunicacao"_s, u"COM1"_s},
                     {u"TipoLeitor"_s, u"s"_s},
                     {u"PortaComunicacaoLeitor"_s, u"COM3"_s},
                     {u"PortaComunicacaoLeitor2"_s, u"/DEV/TTYUSB0"_s},
                     {u"PortaComunicacaoLeitorPH"_s, u"COM5"_s},
                     {u"EquipClasPortaComunicacao"_s, u"COM6"_s},
                     {u"TipoLeitor2"_s, u"s"_s},
                     {u"TipoLeitorPH"_s, u"p"_s},
                     {u"StringInicioLeitor"_s, u"stx"_s},
                     {u"StringFimLeitor"_s, u"\r\n"_s},
                     {u"StringInicioLeitor2"_s, u"a"_s},
                     {u"StringFimLeitor2"_s, u"b"_s},
                     {u"StringInicioLeitorPH"_s, u"c"_s},
                     {u"StringFimLeitorPH"_s, u"d"_s},
                     {u"EquipClasCarcIniStr"_s, u"ini"_s},
                     {u"EquipClasCarcFimStr"_s, u"fim"_s},
                     {u"MascaraStringPeso"_s, u"ppppp.ppp"_s},
                     {u"portaImpressora1"_s, u"lpt1"_s},
                     {u"portaImpressora2"_s, u"\\\\srv\\zebra"_s}});

    QTest::newRow("flags, numbers and stop bits")
        << Linhas{{headerRow(7, {{u"ARMAZENA_BUFFER"_s, 1},
                                 {u"USA_SPOOL_IMPRESSAO_ETIQUETA"_s, 2},
                                 {u"EQUIP_CLAS_CONFIRMACAO_AUTO"_s, 1},
                                 {u"UTILIZA_ESTABILIZACAO_BALANCAO"_s, 3},
                                 {u"BITS_PARADA"_s, 1.5},
                                 {u"BITS_PARADA_LEITOR"_s, 2},
                                 {u"BITS_PARADA_LEITOR_2"_s, 1},
                                 {u"BITS_PARADA_LEITOR_PH"_s, 1.5},
                                 {u"EQUIP_CLAS_BITS_PARADA"_s, 2},
                                 {u"VARIACAO_VERIFICACAO_PESO"_s, 3},
                                 {u"INICIO_STRING"_s, 2},
                                 {u"FIM_STRING"_s, 13},
                                 {u"POSICOES_PESO"_s, 4},
                                 {u"POSICOES_ESTAB"_s, 1},
                                 {u"QUANTIDADE_VERIFICACAO_PESO"_s, 3},
                                 {u"TAMANHO_STRING"_s, 17},
                                 {u"NUMERO_DECIMAIS"_s, 3},
                                 {u"INTERVALO_PESO"_s, 100},
                                 {u"BITS_SEGUNDOS_LEITOR"_s, 19200},
                                 {u"BITS_DADOS_LEITOR"_s, 7},
                                 {u"ENVIAR_FEEDBACK_LEITOR_SERIAL"_s, 1},
                                 {u"ATIVA_LEITOR_2"_s, 1},
                                 {u"BITS_SEGUNDOS_LEITOR_2"_s, 4800},
                                 {u"BITS_DADOS_LEITOR_2"_s, 8},
                                 {u"ENV_FEEDBACK_LEITOR_SERIAL_2"_s, 1},
                                 {u"BITS_SEGUNDOS_LEITOR_PH"_s, 2400},
                                 {u"BITS_DADOS_LEITOR_PH"_s, 8},
                                 {u"UTILIZA_LEITOR_PH"_s, 1},
                                 {u"TAMANHO_MEDICAO_PH"_s, 5},
                                 {u"POSICAO_INICIO_MEDICAO_PH"_s, 3},
                                 {u"NUMERO_DECIMAIS_MEDICAO_PH"_s, 2},
                                 {u"TERMINAL_SEM_PORTA_SERIAL"_s, 1},
                                 {u"UTILIZA_RFID"_s, 1},
                                 {u"EQUIP_CLAS_BITS_SEGUNDOS"_s, 9600},
                                 {u"EQUIP_CLAS_BITS_DADOS"_s, 8},
                                 {u"EQUIP_CLAS_INICIO_TOUCINHO"_s, 10},
                                 {u"EQUIP_CLAS_TAMANHO_TOUCINHO"_s, 4},
                                 {u"EQUIP_CLAS_INICIO_LOMBO"_s, 14},
                                 {u"EQUIP_CLAS_TAMANHO_LOMBO"_s, 5},
                                 {u"EQUIP_CLAS_INICIO_PCM"_s, 19},
                                 {u"EQUIP_CLAS_TAMANHO_PCM"_s, 6},
                                 {u"TROCAR_PROD_BALANCA_ZERADA"_s, 1},
                                 {u"TERMINAL_DIF"_s, 1}})},
                  {},
                  {}}
        << 0
        << comLinha({{u"ArmazenaBuffer"_s, true},
                     {u"UsaSpoolImpressaoEtiqueta"_s, false},
                     {u"EquipClasConfirmacaoAuto"_s, true},
                     {u"UtilizaEstabilizacaoBalancao"_s, 3},
                     {u"BitsParada"_s, 1.5},
                     {u"BitsParadaLeitor"_s, 2.0},
                     {u"BitsParadaLeitor2"_s, 1.0},
                     {u"BitsParadaLeitorPH"_s, 1.5},
                     {u"EquipClasBitsParada"_s, 2.0},
                     {u"VariacaoVerificacaoPeso"_s, 3.0},
                     {u"CaracterInicio"_s, 2},
                     {u"CaracterFim"_s, 13},
                     {u"PosicoesInicioPeso"_s, 4},
                     {u"PosicoesInicioEstab"_s, 1},
                     {u"QuantidadeVerificacaoPeso"_s, 3},
                     {u"TamanhoString"_s, 17},
                     {u"NumeroDecimais"_s, 3},
                     {u"IntervaloPeso"_s, 100},
                     {u"BitsSegundosLeitor"_s, 19200},
                     {u"BitsDadosLeitor"_s, 7},
                     {u"EnviarFeedBackLeitorSerial"_s, 1},
                     {u"AtivaLeitor2"_s, 1},
                     {u"BitsSegundosLeitor2"_s, 4800},
                     {u"BitsDadosLeitor2"_s, 8},
                     {u"EnviarFeedBackLeitorSerial2"_s, 1},
                     {u"BitsSegundosLeitorPH"_s, 2400},
                     {u"BitsDadosLeitorPH"_s, 8},
                     {u"TerminalPossuiLeitorPH"_s, 1},
                     {u"TamanhoMedicaoPH"_s, 5},
                     {u"PosicaoInicioMedicaoPH"_s, 3},
                     {u"NumeroDecimaisMedicaoPH"_s, 2},
                     {u"TerminalSemPortaSerial"_s, 1},
                     {u"utilizaRFID"_s, 1},
                     {u"EquipClasBitsSegundos"_s, 9600},
                     {u"EquipClasBitsDados"_s, 8},
                     {u"PosicaoInicialToucinho"_s, 10},
                     {u"TamanhoToucinho"_s, 4},
                     {u"PosicaoInicialLombo"_s, 14},
                     {u"TamanhoLombo"_s, 5},
                     {u"PosicaoCarneMagra"_s, 19},
                     {u"TamanhoCarneMagra"_s, 6},
                     {u"trocarProdBalancaZerada"_s, 1},
                     {u"terminalDIF"_s, 1}});
}

void ParametrizacaoTest::loadsTheWorkstationRecord()
{
    QFETCH(Linhas, linhas);
    QFETCH(int, itemBalanca);
    QFETCH(QVariantMap, esperado);
    writeRows(linhas);
    const QString falhas = differences(fieldsOf(loadRecord(itemBalanca)), esperado);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas));
    QVERIFY(m_banco->dataSets().isEmpty());
}

void ParametrizacaoTest::wholeNumberColumnsDropTheFraction()
{
    writeRows({{headerRow(7, {{u"BITS_PARADA"_s, 1.5},
                              {u"EQUIP_CLAS_BITS_PARADA"_s, 1.5},
                              {u"VARIACAO_VERIFICACAO_PESO"_s, 0.75}})},
               {},
               {}});
    const TParametrizacaoPeriferico p = loadRecord();
    QCOMPARE(p.BitsParada, 1.5);
    // Rounding or truncation is the data layer's integer reading; a whole number either way.
    QCOMPARE(std::trunc(p.EquipClasBitsParada), p.EquipClasBitsParada);
    QVERIFY(p.EquipClasBitsParada == 1.0 || p.EquipClasBitsParada == 2.0);
    QCOMPARE(std::trunc(p.VariacaoVerificacaoPeso), p.VariacaoVerificacaoPeso);
    QVERIFY(p.VariacaoVerificacaoPeso == 0.0 || p.VariacaoVerificacaoPeso == 1.0);
}

namespace {

TParametrizacaoPeriferico aRecordLeftFromBefore()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.Balanca = u"ANTIGA"_s;
    p.TipoLeitor = u"S"_s;
    p.Paridade = ppMarca;
    p.BitsParada = 2;
    p.PosicaoCarneMagra = 9;
    p.id_parametro_balanca = 99.0;
    return p;
}

} // namespace

void ParametrizacaoTest::reloadingResetsTheRecordFirst()
{
    writeRows({{headerRow(7, {{u"ESTACAO"_s, u"BALANCA02"_s}})}, {}, {}});
    TParametrizacaoPeriferico parametrizacao = aRecordLeftFromBefore();
    CarregarParametrizacaoPeriferico(empresa, estacao, parametrizacao);
    const QString falhas = differences(fieldsOf(parametrizacao), fieldsOf(ParametrizacaoInicial()));
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas));
}

void ParametrizacaoTest::databaseFailureLeavesTheResetRecordAndNoOpenQuery()
{
    {
        hostdb::DatabaseWriter writer(m_pasta->filePath(u"host.db"_s), m_credenciais);
        writer.insert(u"KORVA_PCP.PARAMETRO_BALANCA"_s, headerRow(7));
        writer.exec(u"DROP TABLE "_s + hostdb::sqliteTableName(u"KORVA_PCP"_s, u"BALANCA"_s));
        writer.finish();
    }
    openDatabase();
    TParametrizacaoPeriferico parametrizacao = aRecordLeftFromBefore();
    QString mensagem;
    try {
        CarregarParametrizacaoPeriferico(empresa, estacao, parametrizacao);
    } catch (const korva::db::DatabaseError &erro) {
        mensagem = erro.message();
    }
    QVERIFY2(mensagem.startsWith(u"ORA-00942"_s), qPrintable(mensagem));
    const QString falhas = differences(fieldsOf(parametrizacao), fieldsOf(ParametrizacaoInicial()));
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas));
    QVERIFY(m_banco->dataSets().isEmpty());
}

KORVA_TEST_MAIN(ParametrizacaoTest)

#include "tst_parametrizacao.moc"
