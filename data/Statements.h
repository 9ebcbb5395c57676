#pragma once

#include "platform/db/StatementResource.h"

#include <QString>

namespace korva::data {

// The data module's statements, ":/sql/data/<name>.sql".
const db::StatementFolder &statements();

// The field and parameter names taken from each statement, spelt once here; a test checks each
// against its statement's file.
namespace nomes {
namespace SetEmpresa {
inline const QString empresa = QStringLiteral("empresa"); // SetEmpresaLocal binds it too
} // namespace SetEmpresa
namespace GetNomeEmpresa {
inline const QString empresa = QStringLiteral("empresa");
inline const QString nome = QStringLiteral("NOME");
} // namespace GetNomeEmpresa
namespace GetEmpresa {
inline const QString empresa = QStringLiteral("EMPRESA");
} // namespace GetEmpresa
namespace GetDataHoraServidor {
inline const QString data = QStringLiteral("Data");
} // namespace GetDataHoraServidor
} // namespace nomes

} // namespace korva::data
