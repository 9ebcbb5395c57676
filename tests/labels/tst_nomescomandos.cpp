// The names the screens and the data module take from their statements are those the statement
// files define: a renamed column or parameter fails here, not in front of the operator.
#include "data/Statements.h"
#include "devices/Statements.h"
#include "labels/Statements.h"
#include "platform/db/BindNames.h"
#include "screens/Statements.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
namespace nomes = korva::labels::nomes;
namespace dados = korva::data::nomes;
namespace telas = korva::screens::nomes;
namespace perifericos = korva::devices::nomes::CarregarParametrizacaoPeriferico;

namespace {

// "data/GetEmpresa" is the data module's statement, "screens/MensagemErro" one of the error
// screens', "devices/..." one of the peripheral settings', a bare name one of the inquiry's.
QString statementText(const QString &comando)
{
    if (comando.startsWith(u"data/"_s))
        return korva::data::statements().text(comando.mid(5));
    if (comando.startsWith(u"devices/"_s))
        return korva::devices::statements().text(comando.mid(8));
    if (comando.startsWith(u"screens/"_s))
        return korva::screens::statements().text(comando.mid(8));
    return korva::labels::statements().text(comando);
}

// The column list of a table of the stand-in, as its schema creates it.
QString tableColumns(const QString &tabela)
{
    QFile arquivo(u":/hostdb/schema.sql"_s);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    const QString esquema = QString::fromUtf8(arquivo.readAll());
    const QRegularExpression criacao(
        u"CREATE TABLE "_s + QRegularExpression::escape(tabela) + u" \\((.*?)\\);"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return criacao.match(esquema).captured(1);
}

} // namespace

class NomesComandosTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statementsBindTheParametersTheCodeSets_data();
    void statementsBindTheParametersTheCodeSets();
    void statementsGiveTheFieldsTheCodeReads_data();
    void statementsGiveTheFieldsTheCodeReads();
    void starSelectsGiveTheColumnsTheCodeReads_data();
    void starSelectsGiveTheColumnsTheCodeReads();
};

// The schema lives in a library of which the test uses nothing else: its registration is pulled
// in by hand.
void NomesComandosTest::initTestCase()
{
    Q_INIT_RESOURCE(hostdb_generator);
}

void NomesComandosTest::statementsBindTheParametersTheCodeSets_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("nome");
    QTest::newRow("Q_LoteEntrada numero_caixa")
        << u"Q_LoteEntrada"_s << nomes::Q_LoteEntrada::numeroCaixa;
    QTest::newRow("Q_Operacoes NUMERO_CAIXA")
        << u"Q_Operacoes"_s << nomes::Q_Operacoes::numeroCaixa;
    QTest::newRow("Q_Enderecamento id_lote_entrada")
        << u"Q_Enderecamento"_s << nomes::Q_Enderecamento::idLoteEntrada;
    QTest::newRow("Q_LoteEntradaDetalhe ID_LOTE_ENTRADA")
        << u"Q_LoteEntradaDetalhe"_s << nomes::Q_LoteEntradaDetalhe::idLoteEntrada;
    QTest::newRow("Q_LoteEntradaDetalhe Data_Abate")
        << u"Q_LoteEntradaDetalhe"_s << nomes::Q_LoteEntradaDetalhe::dataAbate;
    QTest::newRow("Q_ParametoCodigoBarras campo_chave")
        << u"Q_ParametoCodigoBarras"_s << nomes::Q_ParametoCodigoBarras::campoChave;
    QTest::newRow("Q_ParametoCodigoBarras coluna_relacionada")
        << u"Q_ParametoCodigoBarras"_s << nomes::Q_ParametoCodigoBarras::colunaRelacionada;
    QTest::newRow("ParametroNumeroEtiqueta codigo_empresa")
        << u"ParametroNumeroEtiqueta"_s << nomes::ParametroNumeroEtiqueta::codigoEmpresa;
    QTest::newRow("SetEmpresa empresa") << u"data/SetEmpresa"_s << dados::SetEmpresa::empresa;
    QTest::newRow("SetEmpresaLocal empresa")
        << u"data/SetEmpresaLocal"_s << dados::SetEmpresa::empresa;
    QTest::newRow("GetNomeEmpresa empresa")
        << u"data/GetNomeEmpresa"_s << dados::GetNomeEmpresa::empresa;
    QTest::newRow("MensagemErro 1")
        << u"screens/MensagemErro"_s << telas::MensagemErro::mensagemOriginal;
    const QString periferico = u"devices/CarregarParametrizacaoPeriferico"_s;
    for (const QString &nome :
         {perifericos::nomeEstacao, perifericos::codigoEmpresa, perifericos::itemBalanca})
        QTest::newRow(qPrintable(periferico + u' ' + nome)) << periferico << nome;
    QTest::newRow("CarregarParametrizacaoPerifericoItem ITEM_BALANCA")
        << u"devices/CarregarParametrizacaoPerifericoItem"_s << perifericos::itemBalanca;
}

// As the query finds them: the data layer's bind names, without regard to case.
void NomesComandosTest::statementsBindTheParametersTheCodeSets()
{
    QFETCH(QString, comando);
    QFETCH(QString, nome);
    const QStringList binds = korva::db::bindNames(statementText(comando));
    QVERIFY2(binds.contains(nome, Qt::CaseInsensitive),
             qPrintable(comando + u" binds "_s + binds.join(u", "_s) + u", not "_s + nome));
}

void NomesComandosTest::statementsGiveTheFieldsTheCodeReads_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("nome");
    const QString loteEntrada = u"Q_LoteEntrada"_s;
    for (const QString &nome :
         {nomes::Q_LoteEntrada::numeroCaixa, nomes::Q_LoteEntrada::idLoteEntrada,
          nomes::Q_LoteEntrada::dataProducao, nomes::Q_LoteEntrada::endereco,
          nomes::Q_LoteEntrada::pesoBruto, nomes::Q_LoteEntrada::taraTotal,
          nomes::Q_LoteEntrada::pesoLiquido, nomes::Q_LoteEntrada::dataValidade,
          nomes::Q_LoteEntrada::numeroLote})
        QTest::newRow(qPrintable(loteEntrada + u' ' + nome)) << loteEntrada << nome;
    QTest::newRow("Q_LoteEntradaDetalhe PESO")
        << u"Q_LoteEntradaDetalhe"_s << nomes::Q_LoteEntradaDetalhe::peso;
    QTest::newRow("GetNomeEmpresa NOME") << u"data/GetNomeEmpresa"_s << dados::GetNomeEmpresa::nome;
    QTest::newRow("GetEmpresa EMPRESA") << u"data/GetEmpresa"_s << dados::GetEmpresa::empresa;
    QTest::newRow("GetDataHoraServidor Data")
        << u"data/GetDataHoraServidor"_s << dados::GetDataHoraServidor::data;
    QTest::newRow("MensagemErro mensagem")
        << u"screens/MensagemErro"_s << telas::MensagemErro::mensagem;
    QTest::newRow("Q_Inconsistencia DESCRICAO")
        << u"screens/Q_Inconsistencia"_s << telas::Q_Inconsistencia::descricao;
    const QString periferico = u"devices/CarregarParametrizacaoPeriferico"_s;
    for (const QString &nome : {perifericos::armazenaBuffer,
                                perifericos::nomeModeloBalanca,
                                perifericos::rotina,
                                perifericos::porta,
                                perifericos::sleep,
                                perifericos::caracterEstab,
                                perifericos::caracterZerada,
                                perifericos::mascaraStringPeso,
                                perifericos::utilizaEstabilizacaoBalanca,
                                perifericos::utilizaEstabilizacaoBalancao,
                                perifericos::tamanhoBuffer,
                                perifericos::tamanhoString,
                                perifericos::numeroDecimais,
                                perifericos::inicioString,
                                perifericos::fimString,
                                perifericos::posicoesPeso,
                                perifericos::posicoesEstab,
                                perifericos::quantidadeVerificacaoPeso,
                                perifericos::variacaoVerificacaoPeso,
                                perifericos::bitsSegundos,
                                perifericos::bitsDados,
                                perifericos::bitsParada,
                                perifericos::paridade,
                                perifericos::controleFluxo,
                                perifericos::intervaloPeso,
                                perifericos::portaLeitor,
                                perifericos::tipoLeitor,
                                perifericos::stringInicioLeitor,
                                perifericos::stringFimLeitor,
                                perifericos::bitsSegundosLeitor,
                                perifericos::bitsDadosLeitor,
                                perifericos::bitsParadaLeitor,
                                perifericos::paridadeLeitor,
                                perifericos::controleFluxoLeitor,
                                perifericos::enviarFeedbackLeitorSerial,
                                perifericos::formaEnvioPeso,
                                perifericos::posicaoInicioSeqPesagem,
                                perifericos::tamanhoSeqPesagem,
                                perifericos::ativaLeitor2,
                                perifericos::portaLeitor2,
                                perifericos::tipoLeitor2,
                                perifericos::stringInicioLeitor2,
                                perifericos::stringFimLeitor2,
                                perifericos::bitsSegundosLeitor2,
                                perifericos::bitsDadosLeitor2,
                                perifericos::bitsParadaLeitor2,
                                perifericos::paridadeLeitor2,
                                perifericos::controleFluxoLeitor2,
                                perifericos::envFeedbackLeitorSerial2,
                                perifericos::portaLeitorPh,
                                perifericos::tipoLeitorPh,
                                perifericos::bitsSegundosLeitorPh,
                                perifericos::bitsDadosLeitorPh,
                                perifericos::bitsParadaLeitorPh,
                                perifericos::paridadeLeitorPh,
                                perifericos::controleFluxoLeitorPh,
                                perifericos::utilizaLeitorPh,
                                perifericos::stringInicioLeitorPh,
                                perifericos::stringFimLeitorPh,
                                perifericos::tamanhoMedicaoPh,
                                perifericos::posicaoInicioMedicaoPh,
                                perifericos::numeroDecimaisMedicaoPh,
                                perifericos::usaSpoolImpressaoEtiqueta,
                                perifericos::terminalSemPortaSerial,
                                perifericos::utilizaRfid,
                                perifericos::equipClasConfirmacaoAuto,
                                perifericos::equipClasCarcIniStr,
                                perifericos::equipClasCarcFimStr,
                                perifericos::equipClasPorta,
                                perifericos::equipClasBitsSegundos,
                                perifericos::equipClasBitsDados,
                                perifericos::equipClasBitsParada,
                                perifericos::equipClasParidade,
                                perifericos::equipClasControleFluxo,
                                perifericos::equipClasInicioToucinho,
                                perifericos::equipClasTamanhoToucinho,
                                perifericos::equipClasInicioLombo,
                                perifericos::equipClasTamanhoLombo,
                                perifericos::equipClasInicioPcm,
                                perifericos::equipClasTamanhoPcm,
                                perifericos::comandoLeituraBalanca,
                                perifericos::protocoloCapturaPeso,
                                perifericos::trocarProdBalancaZerada,
                                perifericos::portaImpressora1,
                                perifericos::portaImpressora2,
                                perifericos::comunicacao,
                                perifericos::ip,
                                perifericos::ipPorta,
                                perifericos::terminalDif,
                                perifericos::detectarPortaSerial,
                                perifericos::idParametroBalancaItem,
                                perifericos::idParametroBalanca})
        QTest::newRow(qPrintable(periferico + u' ' + nome)) << periferico << nome;
}

// A column or alias of the statement: the name as a whole word ending an item of a select list.
void NomesComandosTest::statementsGiveTheFieldsTheCodeReads()
{
    QFETCH(QString, comando);
    QFETCH(QString, nome);
    const QString texto = statementText(comando);
    const QRegularExpression palavra(u"(?<![\\w$#])"_s + QRegularExpression::escape(nome) +
                                         u"\"?\\s*(,|\\n|$|\\s+FROM\\b)"_s,
                                     QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(palavra.match(texto).hasMatch(),
             qPrintable(comando + u" has no column or alias "_s + nome));
}

// A statement that selects "t.*" gives the screens the table's own columns: the table is named in
// the statement and has the column in the stand-in's schema.
void NomesComandosTest::starSelectsGiveTheColumnsTheCodeReads_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("nome");
    const QString inconsistencia = u"screens/Q_Inconsistencia"_s;
    const QString tabelaInconsistencia = u"korva_fis.inconsistencia_contabilizacao"_s;
    for (const QString &nome :
         {telas::Q_Inconsistencia::codigoEmpresa, telas::Q_Inconsistencia::data,
          telas::Q_Inconsistencia::chave, telas::Q_Inconsistencia::especie,
          telas::Q_Inconsistencia::documento, telas::Q_Inconsistencia::descricaoErro})
        QTest::newRow(qPrintable(inconsistencia + u' ' + nome))
            << inconsistencia << tabelaInconsistencia << nome;
}

void NomesComandosTest::starSelectsGiveTheColumnsTheCodeReads()
{
    QFETCH(QString, comando);
    QFETCH(QString, tabela);
    QFETCH(QString, nome);
    QVERIFY2(statementText(comando).contains(tabela, Qt::CaseInsensitive),
             qPrintable(comando + u" does not select from "_s + tabela));
    // The stand-in spells "owner.table" as "owner__table".
    const QString definicao = tableColumns(QString(tabela).replace(u'.', u"__"_s));
    QVERIFY2(!definicao.isEmpty(), qPrintable(u"the stand-in has no table "_s + tabela));
    const QRegularExpression coluna(u"^\\s*"_s + QRegularExpression::escape(nome) + u"\\s"_s,
                                    QRegularExpression::CaseInsensitiveOption |
                                        QRegularExpression::MultilineOption);
    QVERIFY2(coluna.match(definicao).hasMatch(), qPrintable(tabela + u" has no column "_s + nome));
}

QTEST_GUILESS_MAIN(NomesComandosTest)
#include "tst_nomescomandos.moc"
