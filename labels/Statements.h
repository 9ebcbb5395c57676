#pragma once

#include "platform/db/StatementResource.h"

#include <QString>

namespace korva::labels {

// The inquiry screens' statements, ":/sql/labels/<name>.sql".
const db::StatementFolder &statements();

// The field and parameter names the screens take from each statement, spelt once here; a test
// checks each against its statement's file.
namespace nomes {
namespace Q_LoteEntrada {
inline const QString numeroCaixa = QStringLiteral("numero_caixa"); // parameter and field
inline const QString idLoteEntrada = QStringLiteral("ID_LOTE_ENTRADA");
inline const QString dataProducao = QStringLiteral("data_producao");
inline const QString endereco = QStringLiteral("ENDERECO");
inline const QString pesoBruto = QStringLiteral("PESO_BRUTO");
inline const QString taraTotal = QStringLiteral("TARA_TOTAL");
inline const QString pesoLiquido = QStringLiteral("PESO_LIQUIDO");
inline const QString dataValidade = QStringLiteral("DATA_VALIDADE");
inline const QString numeroLote = QStringLiteral("NUMERO_LOTE");
} // namespace Q_LoteEntrada
namespace Q_Operacoes {
inline const QString numeroCaixa = QStringLiteral("NUMERO_CAIXA");
} // namespace Q_Operacoes
namespace Q_Enderecamento {
inline const QString idLoteEntrada = QStringLiteral("id_lote_entrada");
} // namespace Q_Enderecamento
namespace Q_LoteEntradaDetalhe {
inline const QString idLoteEntrada = QStringLiteral("ID_LOTE_ENTRADA");
inline const QString dataAbate = QStringLiteral("Data_Abate");
inline const QString peso = QStringLiteral("PESO");
} // namespace Q_LoteEntradaDetalhe
namespace Q_ParametoCodigoBarras {
inline const QString campoChave = QStringLiteral("campo_chave");
inline const QString colunaRelacionada = QStringLiteral("coluna_relacionada");
} // namespace Q_ParametoCodigoBarras
namespace ParametroNumeroEtiqueta {
inline const QString codigoEmpresa = QStringLiteral("codigo_empresa");
} // namespace ParametroNumeroEtiqueta
} // namespace nomes

} // namespace korva::labels
