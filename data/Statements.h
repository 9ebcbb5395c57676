#pragma once

#include <QString>

namespace korva::data {

// The text of the statement file ":/sql/data/<name>.sql", exactly as stored.
QString statementText(const QString &name);

} // namespace korva::data
