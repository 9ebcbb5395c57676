#pragma once

#include "platform/db/StatementResource.h"

#include <QString>

namespace korva::screens {

// The error and inconsistency screens' statements, ":/sql/screens/<name>.sql".
const db::StatementFolder &statements();

// The field and parameter names the screens take from each statement, spelt once here; a test
// checks each against its statement's file, or the table its statement selects from.
namespace nomes {
namespace MensagemErro {
inline const QString mensagemOriginal = QStringLiteral("1");
inline const QString mensagem = QStringLiteral("mensagem");
} // namespace MensagemErro
namespace Q_Inconsistencia {
inline const QString descricao = QStringLiteral("DESCRICAO");
// The table's own columns, selected with "i.*".
inline const QString codigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
inline const QString data = QStringLiteral("DATA");
inline const QString chave = QStringLiteral("CHAVE");
inline const QString especie = QStringLiteral("ESPECIE");
inline const QString documento = QStringLiteral("DOCUMENTO");
inline const QString descricaoErro = QStringLiteral("DESCRICAO_ERRO");
} // namespace Q_Inconsistencia
} // namespace nomes

} // namespace korva::screens
