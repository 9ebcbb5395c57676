/*
 * Gives the peripheral settings access to their SQL statements and to the names used with
 * CarregarParametrizacaoPeriferico. Callers fetch a statement's text through statements() and then
 * address its fields and parameters by these constants. A misspelt constant stops the build,
 * whereas a wrong string inside one compiles. The names come in families that repeat the same
 * stems with a different suffix or prefix, so take care to pick the right family.
 */
#pragma once

#include "platform/db/StatementResource.h"

#include <QString>

namespace korva::devices {

// The peripheral settings' statements, ":/sql/devices/<name>.sql".
const db::StatementFolder &statements();

// The field and parameter names the settings take from each statement, spelt once here; a test
// checks each against its statement's file.
namespace nomes::CarregarParametrizacaoPeriferico {
// As inline variables these exist once in the program, however many files include the header. They
// are initialised at run time in no fixed order relative to globals of other source files, so
// another global's initialiser should not read them.
inline const QString nomeEstacao = QStringLiteral("NOME_ESTACAO");
inline const QString codigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
inline const QString itemBalanca = QStringLiteral("ITEM_BALANCA"); // the item form binds it too
inline const QString armazenaBuffer = QStringLiteral("ARMAZENA_BUFFER");
inline const QString nomeModeloBalanca = QStringLiteral("NOME_MODELO_BALANCA");
inline const QString rotina = QStringLiteral("ROTINA");
inline const QString porta = QStringLiteral("PORTA");
inline const QString sleep = QStringLiteral("SLEEP");
inline const QString caracterEstab = QStringLiteral("CARACTER_ESTAB");
inline const QString caracterZerada = QStringLiteral("CARACTER_ZERADA");
inline const QString mascaraStringPeso = QStringLiteral("MASCARA_STRING_PESO");
// This name and the next differ only in the final letter, in the constant as well as in the
// string. Mixing them up compiles and addresses the other field.
inline const QString utilizaEstabilizacaoBalanca = QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA");
inline const QString utilizaEstabilizacaoBalancao =
    QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCAO");
inline const QString tamanhoBuffer = QStringLiteral("TAMANHO_BUFFER");
inline const QString tamanhoString = QStringLiteral("TAMANHO_STRING");
inline const QString numeroDecimais = QStringLiteral("NUMERO_DECIMAIS");
// The word order here is INICIO_STRING and FIM_STRING; the reader families below turn it round, as
// in STRING_INICIO_LEITOR.
inline const QString inicioString = QStringLiteral("INICIO_STRING");
inline const QString fimString = QStringLiteral("FIM_STRING");
inline const QString posicoesPeso = QStringLiteral("POSICOES_PESO");
inline const QString posicoesEstab = QStringLiteral("POSICOES_ESTAB");
inline const QString quantidadeVerificacaoPeso = QStringLiteral("QUANTIDADE_VERIFICACAO_PESO");
inline const QString variacaoVerificacaoPeso = QStringLiteral("VARIACAO_VERIFICACAO_PESO");
// The five names from here to controleFluxo form a set that recurs four times below: with the
// endings Leitor, Leitor2 and LeitorPh, and with the prefix equipClas. A sixth setting meant for
// all of them needs five new constants.
inline const QString bitsSegundos = QStringLiteral("BITS_SEGUNDOS");
inline const QString bitsDados = QStringLiteral("BITS_DADOS");
inline const QString bitsParada = QStringLiteral("BITS_PARADA");
inline const QString paridade = QStringLiteral("PARIDADE");
inline const QString controleFluxo = QStringLiteral("CONTROLE_FLUXO");
inline const QString intervaloPeso = QStringLiteral("INTERVALO_PESO");
// The first reader's family runs from here to enviarFeedbackLeitorSerial. It carries no number, so
// the plain ending Leitor belongs to it and not to Leitor2.
inline const QString portaLeitor = QStringLiteral("PORTA_LEITOR");
inline const QString tipoLeitor = QStringLiteral("TIPO_LEITOR");
inline const QString stringInicioLeitor = QStringLiteral("STRING_INICIO_LEITOR");
inline const QString stringFimLeitor = QStringLiteral("STRING_FIM_LEITOR");
inline const QString bitsSegundosLeitor = QStringLiteral("BITS_SEGUNDOS_LEITOR");
inline const QString bitsDadosLeitor = QStringLiteral("BITS_DADOS_LEITOR");
inline const QString bitsParadaLeitor = QStringLiteral("BITS_PARADA_LEITOR");
inline const QString paridadeLeitor = QStringLiteral("PARIDADE_LEITOR");
inline const QString controleFluxoLeitor = QStringLiteral("CONTROLE_FLUXO_LEITOR");
inline const QString enviarFeedbackLeitorSerial = QStringLiteral("ENVIAR_FEEDBACK_LEITOR_SERIAL");
inline const QString formaEnvioPeso = QStringLiteral("FORMA_ENVIO_PESO");
// Forms a start and length pair with the next name. Nothing here fixes whether positions count
// from 0 or 1.
inline const QString posicaoInicioSeqPesagem = QStringLiteral("POSICAO_INICIO_SEQ_PESAGEM");
inline const QString tamanhoSeqPesagem = QStringLiteral("TAMANHO_SEQ_PESAGEM");
// The second reader's family repeats the ten names of the first and adds this one, which the first
// has no match for.
inline const QString ativaLeitor2 = QStringLiteral("ATIVA_LEITOR_2");
inline const QString portaLeitor2 = QStringLiteral("PORTA_LEITOR_2");
inline const QString tipoLeitor2 = QStringLiteral("TIPO_LEITOR_2");
inline const QString stringInicioLeitor2 = QStringLiteral("STRING_INICIO_LEITOR_2");
inline const QString stringFimLeitor2 = QStringLiteral("STRING_FIM_LEITOR_2");
inline const QString bitsSegundosLeitor2 = QStringLiteral("BITS_SEGUNDOS_LEITOR_2");
inline const QString bitsDadosLeitor2 = QStringLiteral("BITS_DADOS_LEITOR_2");
inline const QString bitsParadaLeitor2 = QStringLiteral("BITS_PARADA_LEITOR_2");
inline const QString paridadeLeitor2 = QStringLiteral("PARIDADE_LEITOR_2");
inline const QString controleFluxoLeitor2 = QStringLiteral("CONTROLE_FLUXO_LEITOR_2");
// Shortened to ENV, unlike the first reader's name. With ENVIAR spelt out the string would have 31
// characters, one above Oracle's traditional limit of 30 for identifiers.
inline const QString envFeedbackLeitorSerial2 = QStringLiteral("ENV_FEEDBACK_LEITOR_SERIAL_2");
// The LeitorPh family has no feedback name, and its start and end strings come after the line
// settings rather than before them.
inline const QString portaLeitorPh = QStringLiteral("PORTA_LEITOR_PH");
inline const QString tipoLeitorPh = QStringLiteral("TIPO_LEITOR_PH");
inline const QString bitsSegundosLeitorPh = QStringLiteral("BITS_SEGUNDOS_LEITOR_PH");
inline const QString bitsDadosLeitorPh = QStringLiteral("BITS_DADOS_LEITOR_PH");
inline const QString bitsParadaLeitorPh = QStringLiteral("BITS_PARADA_LEITOR_PH");
inline const QString paridadeLeitorPh = QStringLiteral("PARIDADE_LEITOR_PH");
inline const QString controleFluxoLeitorPh = QStringLiteral("CONTROLE_FLUXO_LEITOR_PH");
// The switch of this family starts with UTILIZA, where the second reader's starts with ATIVA.
inline const QString utilizaLeitorPh = QStringLiteral("UTILIZA_LEITOR_PH");
inline const QString stringInicioLeitorPh = QStringLiteral("STRING_INICIO_LEITOR_PH");
inline const QString stringFimLeitorPh = QStringLiteral("STRING_FIM_LEITOR_PH");
// These three names have no counterpart in the other two reader families.
inline const QString tamanhoMedicaoPh = QStringLiteral("TAMANHO_MEDICAO_PH");
inline const QString posicaoInicioMedicaoPh = QStringLiteral("POSICAO_INICIO_MEDICAO_PH");
inline const QString numeroDecimaisMedicaoPh = QStringLiteral("NUMERO_DECIMAIS_MEDICAO_PH");
inline const QString usaSpoolImpressaoEtiqueta = QStringLiteral("USA_SPOOL_IMPRESSAO_ETIQUETA");
inline const QString terminalSemPortaSerial = QStringLiteral("TERMINAL_SEM_PORTA_SERIAL");
inline const QString utilizaRfid = QStringLiteral("UTILIZA_RFID");
inline const QString equipClasConfirmacaoAuto = QStringLiteral("EQUIP_CLAS_CONFIRMACAO_AUTO");
// The start and end strings are abbreviated differently here, so they cannot be formed from the
// readers' pattern.
inline const QString equipClasCarcIniStr = QStringLiteral("EQUIP_CLAS_CARC_INI_STR");
inline const QString equipClasCarcFimStr = QStringLiteral("EQUIP_CLAS_CARC_FIM_STR");
// In this family the distinguishing part comes first: EQUIP_CLAS_PORTA against PORTA_LEITOR.
inline const QString equipClasPorta = QStringLiteral("EQUIP_CLAS_PORTA");
inline const QString equipClasBitsSegundos = QStringLiteral("EQUIP_CLAS_BITS_SEGUNDOS");
inline const QString equipClasBitsDados = QStringLiteral("EQUIP_CLAS_BITS_DADOS");
inline const QString equipClasBitsParada = QStringLiteral("EQUIP_CLAS_BITS_PARADA");
inline const QString equipClasParidade = QStringLiteral("EQUIP_CLAS_PARIDADE");
inline const QString equipClasControleFluxo = QStringLiteral("EQUIP_CLAS_CONTROLE_FLUXO");
// Three start and length pairs follow, for TOUCINHO, LOMBO and PCM. A start belongs with the
// length of the same ending.
inline const QString equipClasInicioToucinho = QStringLiteral("EQUIP_CLAS_INICIO_TOUCINHO");
inline const QString equipClasTamanhoToucinho = QStringLiteral("EQUIP_CLAS_TAMANHO_TOUCINHO");
inline const QString equipClasInicioLombo = QStringLiteral("EQUIP_CLAS_INICIO_LOMBO");
inline const QString equipClasTamanhoLombo = QStringLiteral("EQUIP_CLAS_TAMANHO_LOMBO");
inline const QString equipClasInicioPcm = QStringLiteral("EQUIP_CLAS_INICIO_PCM");
inline const QString equipClasTamanhoPcm = QStringLiteral("EQUIP_CLAS_TAMANHO_PCM");
inline const QString comandoLeituraBalanca = QStringLiteral("COMANDO_LEITURA_BALANCA");
inline const QString protocoloCapturaPeso = QStringLiteral("PROTOCOLO_CAPTURA_PESO");
inline const QString trocarProdBalancaZerada = QStringLiteral("TROCAR_PROD_BALANCA_ZERADA");
// Numbering begins at 1 here, while the first reader has no number.
inline const QString portaImpressora1 = QStringLiteral("PORTA_IMPRESSORA_1");
inline const QString portaImpressora2 = QStringLiteral("PORTA_IMPRESSORA_2");
inline const QString comunicacao = QStringLiteral("COMUNICACAO");
inline const QString ip = QStringLiteral("IP");
// A separate field from PORTA, despite the shared word.
inline const QString ipPorta = QStringLiteral("IP_PORTA");
inline const QString terminalDif = QStringLiteral("TERMINAL_DIF");
// This string and the next are in lower case, unlike the rest of the list. Oracle folds unquoted
// names to upper case, so the difference matters only where strings are compared exactly.
inline const QString detectarPortaSerial = QStringLiteral("detectar_porta_serial");
inline const QString idParametroBalancaItem = QStringLiteral("id_parametro_balanca_item");
// Not the same field as the one above, which ends in _item.
inline const QString idParametroBalanca = QStringLiteral("ID_PARAMETRO_BALANCA");
} // namespace nomes::CarregarParametrizacaoPeriferico

} // namespace korva::devices
