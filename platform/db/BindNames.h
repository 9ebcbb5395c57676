#pragma once

#include <QStringList>

namespace korva::db {

// The distinct bind names (":name", ":1") of an Oracle statement, as first written, read by the
// adapter's lexer: string literals (q'[..]' too), quoted identifiers, comments and PL/SQL's ":="
// hold none; an unterminated literal or comment runs to the end of the text.
QStringList bindNames(const QString &text);

} // namespace korva::db
