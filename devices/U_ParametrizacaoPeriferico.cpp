#include "devices/U_ParametrizacaoPeriferico.h"

#include "devices/Statements.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString maiusculas(const QString &texto)
{
    return QLocale().toUpper(texto);
}

// Reads the columns of the parameter row by name, without regard to case.
class LinhaParametro
{
public:
    explicit LinhaParametro(korva::db::Query &query) : m_query(query) {}

    QString texto(const QString &coluna) const { return campo(coluna).asString(); }
    QString maiusculo(const QString &coluna) const { return maiusculas(texto(coluna)); }
    QString primeiroCaracter(const QString &coluna) const { return texto(coluna).left(1); }
    qint32 inteiro(const QString &coluna) const { return campo(coluna).asInteger(); }
    qint16 curto(const QString &coluna) const { return qint16(inteiro(coluna)); }
    double real(const QString &coluna) const { return campo(coluna).asFloat(); }
    bool marcado(const QString &coluna) const { return inteiro(coluna) == 1; }
    TParidadePeriferico paridade(const QString &coluna) const
    {
        return ParidadeDoTexto(texto(coluna));
    }
    TControleFluxo controleFluxo(const QString &coluna) const
    {
        return ControleFluxoDoTexto(texto(coluna));
    }

private:
    korva::db::Field &campo(const QString &coluna) const { return m_query.fieldByName(coluna); }

    korva::db::Query &m_query;
};

void preencherBalanca(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.ArmazenaBuffer = linha.marcado(u"ARMAZENA_BUFFER"_s);
    p.Balanca = linha.maiusculo(u"NOME_MODELO_BALANCA"_s);
    p.TipoRotinaBalanca = linha.maiusculo(u"ROTINA"_s);
    p.PortaComunicacao = linha.maiusculo(u"PORTA"_s);
    p.TempoEspera = linha.inteiro(u"SLEEP"_s);
    p.CaracterEstab = linha.primeiroCaracter(u"CARACTER_ESTAB"_s);
    p.CaracterOsc = linha.primeiroCaracter(u"CARACTER_ZERADA"_s);
    p.MascaraStringPeso = linha.texto(u"MASCARA_STRING_PESO"_s);
    p.UtilizaEstabilizacaoBalanca = linha.inteiro(u"UTILIZA_ESTABILIZACAO_BALANCA"_s);
    p.UtilizaEstabilizacaoBalancao = linha.inteiro(u"UTILIZA_ESTABILIZACAO_BALANCAO"_s);
    p.TamanhoBuffer = linha.inteiro(u"TAMANHO_BUFFER"_s);
    p.TamanhoString = linha.inteiro(u"TAMANHO_STRING"_s);
    p.NumeroDecimais = linha.inteiro(u"NUMERO_DECIMAIS"_s);
    p.CaracterInicio = linha.inteiro(u"INICIO_STRING"_s);
    p.CaracterFim = linha.inteiro(u"FIM_STRING"_s);
    p.PosicoesInicioPeso = linha.inteiro(u"POSICOES_PESO"_s);
    p.PosicoesInicioEstab = linha.inteiro(u"POSICOES_ESTAB"_s);
    p.QuantidadeVerificacaoPeso = linha.inteiro(u"QUANTIDADE_VERIFICACAO_PESO"_s);
    p.VariacaoVerificacaoPeso = linha.inteiro(u"VARIACAO_VERIFICACAO_PESO"_s);
    p.BitsSegundos = linha.inteiro(u"BITS_SEGUNDOS"_s);
    p.BitsDados = linha.inteiro(u"BITS_DADOS"_s);
    p.BitsParada = linha.real(u"BITS_PARADA"_s);
    p.Paridade = linha.paridade(u"PARIDADE"_s);
    p.ControleFluxo = linha.controleFluxo(u"CONTROLE_FLUXO"_s);
    p.IntervaloPeso = linha.inteiro(u"INTERVALO_PESO"_s);
}

void preencherLeitor(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.PortaComunicacaoLeitor = linha.maiusculo(u"PORTA_LEITOR"_s);
    p.TipoLeitor = linha.texto(u"TIPO_LEITOR"_s);
    p.StringInicioLeitor = linha.texto(u"STRING_INICIO_LEITOR"_s);
    p.StringFimLeitor = linha.texto(u"STRING_FIM_LEITOR"_s);
    p.BitsSegundosLeitor = linha.inteiro(u"BITS_SEGUNDOS_LEITOR"_s);
    p.BitsDadosLeitor = linha.inteiro(u"BITS_DADOS_LEITOR"_s);
    p.BitsParadaLeitor = linha.real(u"BITS_PARADA_LEITOR"_s);
    p.ParidadeLeitor = linha.paridade(u"PARIDADE_LEITOR"_s);
    p.ControleFluxoLeitor = linha.controleFluxo(u"CONTROLE_FLUXO_LEITOR"_s);
    p.EnviarFeedBackLeitorSerial = linha.inteiro(u"ENVIAR_FEEDBACK_LEITOR_SERIAL"_s);
}

void preencherSequenciaPesagem(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.FormaEnvioPeso = linha.inteiro(u"FORMA_ENVIO_PESO"_s);
    p.PosicaoInicioIndicadorPesagem = linha.inteiro(u"POSICAO_INICIO_SEQ_PESAGEM"_s);
    p.TamanhoIndicadorPesagem = linha.inteiro(u"TAMANHO_SEQ_PESAGEM"_s);
}

void preencherLeitor2(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.AtivaLeitor2 = linha.inteiro(u"ATIVA_LEITOR_2"_s);
    p.PortaComunicacaoLeitor2 = linha.maiusculo(u"PORTA_LEITOR_2"_s);
    p.TipoLeitor2 = linha.texto(u"TIPO_LEITOR_2"_s);
    p.StringInicioLeitor2 = linha.texto(u"STRING_INICIO_LEITOR_2"_s);
    p.StringFimLeitor2 = linha.texto(u"STRING_FIM_LEITOR_2"_s);
    p.BitsSegundosLeitor2 = linha.inteiro(u"BITS_SEGUNDOS_LEITOR_2"_s);
    p.BitsDadosLeitor2 = linha.inteiro(u"BITS_DADOS_LEITOR_2"_s);
    p.BitsParadaLeitor2 = linha.real(u"BITS_PARADA_LEITOR_2"_s);
    p.ParidadeLeitor2 = linha.paridade(u"PARIDADE_LEITOR_2"_s);
    p.ControleFluxoLeitor2 = linha.controleFluxo(u"CONTROLE_FLUXO_LEITOR_2"_s);
    p.EnviarFeedBackLeitorSerial2 = linha.inteiro(u"ENV_FEEDBACK_LEITOR_SERIAL_2"_s);
}

void preencherLeitorPH(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.PortaComunicacaoLeitorPH = linha.maiusculo(u"PORTA_LEITOR_PH"_s);
    p.TipoLeitorPH = linha.texto(u"TIPO_LEITOR_PH"_s);
    p.BitsSegundosLeitorPH = linha.inteiro(u"BITS_SEGUNDOS_LEITOR_PH"_s);
    p.BitsDadosLeitorPH = linha.inteiro(u"BITS_DADOS_LEITOR_PH"_s);
    p.BitsParadaLeitorPH = linha.real(u"BITS_PARADA_LEITOR_PH"_s);
    p.ParidadeLeitorPH = linha.paridade(u"PARIDADE_LEITOR_PH"_s);
    p.ControleFluxoLeitorPH = linha.controleFluxo(u"CONTROLE_FLUXO_LEITOR_PH"_s);
    p.TerminalPossuiLeitorPH = linha.inteiro(u"UTILIZA_LEITOR_PH"_s);
    p.StringInicioLeitorPH = linha.texto(u"STRING_INICIO_LEITOR_PH"_s);
    p.StringFimLeitorPH = linha.texto(u"STRING_FIM_LEITOR_PH"_s);
    p.TamanhoMedicaoPH = linha.inteiro(u"TAMANHO_MEDICAO_PH"_s);
    p.PosicaoInicioMedicaoPH = linha.inteiro(u"POSICAO_INICIO_MEDICAO_PH"_s);
    p.NumeroDecimaisMedicaoPH = linha.inteiro(u"NUMERO_DECIMAIS_MEDICAO_PH"_s);
}

void preencherTerminal(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.UsaSpoolImpressaoEtiqueta = linha.marcado(u"USA_SPOOL_IMPRESSAO_ETIQUETA"_s);
    p.TerminalSemPortaSerial = linha.inteiro(u"TERMINAL_SEM_PORTA_SERIAL"_s);
    p.utilizaRFID = linha.inteiro(u"UTILIZA_RFID"_s);
}

void preencherClassificacao(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.EquipClasConfirmacaoAuto = linha.marcado(u"EQUIP_CLAS_CONFIRMACAO_AUTO"_s);
    p.EquipClasCarcIniStr = linha.texto(u"EQUIP_CLAS_CARC_INI_STR"_s);
    p.EquipClasCarcFimStr = linha.texto(u"EQUIP_CLAS_CARC_FIM_STR"_s);
    p.EquipClasPortaComunicacao = linha.maiusculo(u"EQUIP_CLAS_PORTA"_s);
    p.EquipClasBitsSegundos = linha.inteiro(u"EQUIP_CLAS_BITS_SEGUNDOS"_s);
    p.EquipClasBitsDados = linha.inteiro(u"EQUIP_CLAS_BITS_DADOS"_s);
    p.EquipClasBitsParada = linha.inteiro(u"EQUIP_CLAS_BITS_PARADA"_s);
    p.EquipClasParidade = linha.paridade(u"EQUIP_CLAS_PARIDADE"_s);
    p.EquipClasControleFluxo = linha.controleFluxo(u"EQUIP_CLAS_CONTROLE_FLUXO"_s);
    p.PosicaoInicialToucinho = linha.curto(u"EQUIP_CLAS_INICIO_TOUCINHO"_s);
    p.TamanhoToucinho = linha.curto(u"EQUIP_CLAS_TAMANHO_TOUCINHO"_s);
    p.PosicaoInicialLombo = linha.curto(u"EQUIP_CLAS_INICIO_LOMBO"_s);
    p.TamanhoLombo = linha.curto(u"EQUIP_CLAS_TAMANHO_LOMBO"_s);
    p.PosicaoCarneMagra = linha.curto(u"EQUIP_CLAS_INICIO_PCM"_s);
    p.TamanhoCarneMagra = linha.curto(u"EQUIP_CLAS_TAMANHO_PCM"_s);
}

void preencherProtocoloERede(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.ComandoLeituraPrix = linha.curto(u"COMANDO_LEITURA_BALANCA"_s);
    p.protocoloBalancaPrix = linha.curto(u"PROTOCOLO_CAPTURA_PESO"_s);
    p.trocarProdBalancaZerada = linha.curto(u"TROCAR_PROD_BALANCA_ZERADA"_s);
    p.protocoloCapturaPeso = linha.curto(u"PROTOCOLO_CAPTURA_PESO"_s);
    p.portaImpressora1 = linha.texto(u"PORTA_IMPRESSORA_1"_s);
    p.portaImpressora2 = linha.texto(u"PORTA_IMPRESSORA_2"_s);
    p.balancaComunicacao = linha.texto(u"COMUNICACAO"_s);
    p.balancaIP = linha.texto(u"IP"_s);
    p.balancaIpPorta = linha.curto(u"IP_PORTA"_s);
    p.terminalDIF = linha.curto(u"TERMINAL_DIF"_s);
    p.detectar_porta_serial = linha.curto(u"detectar_porta_serial"_s);
    p.id_parametro_balanca_item = linha.real(u"id_parametro_balanca_item"_s);
    p.id_parametro_balanca = linha.real(u"ID_PARAMETRO_BALANCA"_s);
}

void preencher(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.Parametrizado = true;
    preencherBalanca(linha, p);
    preencherLeitor(linha, p);
    preencherSequenciaPesagem(linha, p);
    preencherLeitor2(linha, p);
    preencherLeitorPH(linha, p);
    preencherTerminal(linha, p);
    preencherClassificacao(linha, p);
    preencherProtocoloERede(linha, p);
}

} // namespace

TParidadePeriferico ParidadeDoTexto(const QString &texto)
{
    const QString chave = maiusculas(texto);
    if (chave == u"NENHUM"_s)
        return ppNenhum;
    if (chave == u"PAR"_s)
        return ppPar;
    if (chave == u"ÍMPAR"_s)
        return ppImpar;
    if (chave == u"MARCA"_s)
        return ppMarca;
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const QString &texto)
{
    const QString chave = maiusculas(texto);
    if (chave == u"HARDWARE"_s)
        return cfHardware;
    if (chave == u"SOFTWARE"_s)
        return cfSoftware;
    return cfNenhum;
}

TParametrizacaoPeriferico ParametrizacaoInicial()
{
    TParametrizacaoPeriferico parametrizacao;
    parametrizacao.UtilizaEstabilizacaoBalanca = 1;
    parametrizacao.UtilizaEstabilizacaoBalancao = 1;
    parametrizacao.id_parametro_balanca_item = 0;
    parametrizacao.id_parametro_balanca = 0;
    return parametrizacao;
}

QString ComandoParametrizacaoPeriferico(qint32 itemBalanca)
{
    QString padrao = korva::devices::statements().text(u"CarregarParametrizacaoPeriferico"_s);
    if (itemBalanca == 0)
        return padrao;
    // The item form replaces the default-item filter, the last two lines.
    QStringList linhas = padrao.split(u'\n');
    linhas.resize(linhas.size() - 2);
    linhas << korva::devices::statements().text(u"CarregarParametrizacaoPerifericoItem"_s);
    return linhas.join(u'\n');
}

void CarregarParametrizacaoPeriferico(qint32 codigoEmpresa, const QString &nomeEstacao,
                                      qint32 itemBalanca, TParametrizacaoPeriferico &parametrizacao)
{
    using korva::db::FieldType;
    parametrizacao = ParametrizacaoInicial();

    korva::db::Query query;
    query.setDatabaseName(u"Data_Base"_s);
    query.setSql(ComandoParametrizacaoPeriferico(itemBalanca).split(u'\n'));
    korva::db::Param &estacao = query.paramByName(u"NOME_ESTACAO"_s);
    korva::db::Param &empresa = query.paramByName(u"CODIGO_EMPRESA"_s);
    korva::db::Param &item = query.paramByName(u"ITEM_BALANCA"_s);
    estacao.setDataType(FieldType::String);
    empresa.setDataType(FieldType::Integer);
    item.setDataType(FieldType::Integer);
    estacao.setAsString(nomeEstacao);
    empresa.setAsInteger(codigoEmpresa);
    item.setAsInteger(itemBalanca);

    query.open();
    if (query.isEmpty())
        return;
    preencher(LinhaParametro(query), parametrizacao);
}

void CarregarParametrizacaoPeriferico(qint32 codigoEmpresa, const QString &nomeEstacao,
                                      TParametrizacaoPeriferico &parametrizacao)
{
    CarregarParametrizacaoPeriferico(codigoEmpresa, nomeEstacao, 0, parametrizacao);
}
