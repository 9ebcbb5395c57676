#include "devices/U_ParametrizacaoPeriferico.h"

#include "devices/Statements.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

namespace campos = korva::devices::nomes::CarregarParametrizacaoPeriferico;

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
    p.ArmazenaBuffer = linha.marcado(campos::armazenaBuffer);
    p.Balanca = linha.maiusculo(campos::nomeModeloBalanca);
    p.TipoRotinaBalanca = linha.maiusculo(campos::rotina);
    p.PortaComunicacao = linha.maiusculo(campos::porta);
    p.TempoEspera = linha.inteiro(campos::sleep);
    p.CaracterEstab = linha.primeiroCaracter(campos::caracterEstab);
    p.CaracterOsc = linha.primeiroCaracter(campos::caracterZerada);
    p.MascaraStringPeso = linha.texto(campos::mascaraStringPeso);
    p.UtilizaEstabilizacaoBalanca = linha.inteiro(campos::utilizaEstabilizacaoBalanca);
    p.UtilizaEstabilizacaoBalancao = linha.inteiro(campos::utilizaEstabilizacaoBalancao);
    p.TamanhoBuffer = linha.inteiro(campos::tamanhoBuffer);
    p.TamanhoString = linha.inteiro(campos::tamanhoString);
    p.NumeroDecimais = linha.inteiro(campos::numeroDecimais);
    p.CaracterInicio = linha.inteiro(campos::inicioString);
    p.CaracterFim = linha.inteiro(campos::fimString);
    p.PosicoesInicioPeso = linha.inteiro(campos::posicoesPeso);
    p.PosicoesInicioEstab = linha.inteiro(campos::posicoesEstab);
    p.QuantidadeVerificacaoPeso = linha.inteiro(campos::quantidadeVerificacaoPeso);
    p.VariacaoVerificacaoPeso = linha.inteiro(campos::variacaoVerificacaoPeso);
    p.BitsSegundos = linha.inteiro(campos::bitsSegundos);
    p.BitsDados = linha.inteiro(campos::bitsDados);
    p.BitsParada = linha.real(campos::bitsParada);
    p.Paridade = linha.paridade(campos::paridade);
    p.ControleFluxo = linha.controleFluxo(campos::controleFluxo);
    p.IntervaloPeso = linha.inteiro(campos::intervaloPeso);
}

void preencherLeitor(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.PortaComunicacaoLeitor = linha.maiusculo(campos::portaLeitor);
    p.TipoLeitor = linha.texto(campos::tipoLeitor);
    p.StringInicioLeitor = linha.texto(campos::stringInicioLeitor);
    p.StringFimLeitor = linha.texto(campos::stringFimLeitor);
    p.BitsSegundosLeitor = linha.inteiro(campos::bitsSegundosLeitor);
    p.BitsDadosLeitor = linha.inteiro(campos::bitsDadosLeitor);
    p.BitsParadaLeitor = linha.real(campos::bitsParadaLeitor);
    p.ParidadeLeitor = linha.paridade(campos::paridadeLeitor);
    p.ControleFluxoLeitor = linha.controleFluxo(campos::controleFluxoLeitor);
    p.EnviarFeedBackLeitorSerial = linha.inteiro(campos::enviarFeedbackLeitorSerial);
}

void preencherSequenciaPesagem(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.FormaEnvioPeso = linha.inteiro(campos::formaEnvioPeso);
    p.PosicaoInicioIndicadorPesagem = linha.inteiro(campos::posicaoInicioSeqPesagem);
    p.TamanhoIndicadorPesagem = linha.inteiro(campos::tamanhoSeqPesagem);
}

void preencherLeitor2(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.AtivaLeitor2 = linha.inteiro(campos::ativaLeitor2);
    p.PortaComunicacaoLeitor2 = linha.maiusculo(campos::portaLeitor2);
    p.TipoLeitor2 = linha.texto(campos::tipoLeitor2);
    p.StringInicioLeitor2 = linha.texto(campos::stringInicioLeitor2);
    p.StringFimLeitor2 = linha.texto(campos::stringFimLeitor2);
    p.BitsSegundosLeitor2 = linha.inteiro(campos::bitsSegundosLeitor2);
    p.BitsDadosLeitor2 = linha.inteiro(campos::bitsDadosLeitor2);
    p.BitsParadaLeitor2 = linha.real(campos::bitsParadaLeitor2);
    p.ParidadeLeitor2 = linha.paridade(campos::paridadeLeitor2);
    p.ControleFluxoLeitor2 = linha.controleFluxo(campos::controleFluxoLeitor2);
    p.EnviarFeedBackLeitorSerial2 = linha.inteiro(campos::envFeedbackLeitorSerial2);
}

void preencherLeitorPH(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.PortaComunicacaoLeitorPH = linha.maiusculo(campos::portaLeitorPh);
    p.TipoLeitorPH = linha.texto(campos::tipoLeitorPh);
    p.BitsSegundosLeitorPH = linha.inteiro(campos::bitsSegundosLeitorPh);
    p.BitsDadosLeitorPH = linha.inteiro(campos::bitsDadosLeitorPh);
    p.BitsParadaLeitorPH = linha.real(campos::bitsParadaLeitorPh);
    p.ParidadeLeitorPH = linha.paridade(campos::paridadeLeitorPh);
    p.ControleFluxoLeitorPH = linha.controleFluxo(campos::controleFluxoLeitorPh);
    p.TerminalPossuiLeitorPH = linha.inteiro(campos::utilizaLeitorPh);
    p.StringInicioLeitorPH = linha.texto(campos::stringInicioLeitorPh);
    p.StringFimLeitorPH = linha.texto(campos::stringFimLeitorPh);
    p.TamanhoMedicaoPH = linha.inteiro(campos::tamanhoMedicaoPh);
    p.PosicaoInicioMedicaoPH = linha.inteiro(campos::posicaoInicioMedicaoPh);
    p.NumeroDecimaisMedicaoPH = linha.inteiro(campos::numeroDecimaisMedicaoPh);
}

void preencherTerminal(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.UsaSpoolImpressaoEtiqueta = linha.marcado(campos::usaSpoolImpressaoEtiqueta);
    p.TerminalSemPortaSerial = linha.inteiro(campos::terminalSemPortaSerial);
    p.utilizaRFID = linha.inteiro(campos::utilizaRfid);
}

void preencherClassificacao(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.EquipClasConfirmacaoAuto = linha.marcado(campos::equipClasConfirmacaoAuto);
    p.EquipClasCarcIniStr = linha.texto(campos::equipClasCarcIniStr);
    p.EquipClasCarcFimStr = linha.texto(campos::equipClasCarcFimStr);
    p.EquipClasPortaComunicacao = linha.maiusculo(campos::equipClasPorta);
    p.EquipClasBitsSegundos = linha.inteiro(campos::equipClasBitsSegundos);
    p.EquipClasBitsDados = linha.inteiro(campos::equipClasBitsDados);
    p.EquipClasBitsParada = linha.inteiro(campos::equipClasBitsParada);
    p.EquipClasParidade = linha.paridade(campos::equipClasParidade);
    p.EquipClasControleFluxo = linha.controleFluxo(campos::equipClasControleFluxo);
    p.PosicaoInicialToucinho = linha.curto(campos::equipClasInicioToucinho);
    p.TamanhoToucinho = linha.curto(campos::equipClasTamanhoToucinho);
    p.PosicaoInicialLombo = linha.curto(campos::equipClasInicioLombo);
    p.TamanhoLombo = linha.curto(campos::equipClasTamanhoLombo);
    p.PosicaoCarneMagra = linha.curto(campos::equipClasInicioPcm);
    p.TamanhoCarneMagra = linha.curto(campos::equipClasTamanhoPcm);
}

void preencherProtocoloERede(const LinhaParametro &linha, TParametrizacaoPeriferico &p)
{
    p.ComandoLeituraPrix = linha.curto(campos::comandoLeituraBalanca);
    p.protocoloBalancaPrix = linha.curto(campos::protocoloCapturaPeso);
    p.trocarProdBalancaZerada = linha.curto(campos::trocarProdBalancaZerada);
    p.protocoloCapturaPeso = linha.curto(campos::protocoloCapturaPeso);
    p.portaImpressora1 = linha.texto(campos::portaImpressora1);
    p.portaImpressora2 = linha.texto(campos::portaImpressora2);
    p.balancaComunicacao = linha.texto(campos::comunicacao);
    p.balancaIP = linha.texto(campos::ip);
    p.balancaIpPorta = linha.curto(campos::ipPorta);
    p.terminalDIF = linha.curto(campos::terminalDif);
    p.detectar_porta_serial = linha.curto(campos::detectarPortaSerial);
    p.id_parametro_balanca_item = linha.real(campos::idParametroBalancaItem);
    p.id_parametro_balanca = linha.real(campos::idParametroBalanca);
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
    korva::db::Param &estacao = query.paramByName(campos::nomeEstacao);
    korva::db::Param &empresa = query.paramByName(campos::codigoEmpresa);
    korva::db::Param &item = query.paramByName(campos::itemBalanca);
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
