#pragma once

#include <QString>

namespace korva::screens {

// The text of the statement file ":/sql/screens/<name>.sql", exactly as stored.
QString statementText(const QString &name);
// The statement's lines joined with no separator, as blocks assembled line by line are sent.
QString statementLine(const QString &name);

} // namespace korva::screens
