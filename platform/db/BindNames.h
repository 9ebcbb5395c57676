#pragma once

#include <QStringList>

namespace korva::db {

// The distinct bind names (":name", ":1") of an Oracle statement, as first written, skipping
// string literals, quoted identifiers, comments and PL/SQL's ":=".
QStringList bindNames(const QString &text);

} // namespace korva::db
