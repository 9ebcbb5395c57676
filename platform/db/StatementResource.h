#pragma once

#include <QString>

namespace korva::db {

// The text of a statement kept as a Qt resource (":/sql/<folder>/<name>.sql"), exactly as stored.
// A missing resource is a build fault, reported as std::logic_error.
QString statementResource(const QString &resourcePath);

} // namespace korva::db
