#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace hostdb::sql {

// How names, literals and bind markers are written in the SQLite text of a translation.
namespace sqlite_text {

// Around the index of a bind while a statement is printed; each becomes one '?' at the end.
inline const QChar bindOpen = QChar(0x01);
inline const QChar bindClose = QChar(0x02);

QString quoteIdentifier(const QString &name);
QString quoteLiteral(const QString &text);
// A call of a runtime function that takes any number of arguments, nested so that no call has
// more than SQLite allows: f(f(a1, ..., a100), a101, ...).
QString variadicCall(const QString &function, const QStringList &arguments);

} // namespace sqlite_text

// Oracle's refusal of a construct the stand-in does not carry.
[[noreturn]] void unsupported(const QString &what);

} // namespace hostdb::sql
