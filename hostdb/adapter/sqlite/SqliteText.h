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
// A call of a runtime function that takes any number of arguments, grouped so that no call has
// more than SQLite allows and the nesting stays shallow: f(f(a1, ..., a10), f(a11, ...), ...).
QString variadicCall(const QString &function, const QStringList &arguments);
// Operands joined by AND or OR, parenthesized in groups: SQLite's expression depth grows with
// each operand of a flat chain.
QString logicalChain(const QStringList &operands, QLatin1String op);
// Conditions that all hold, as a WHERE or an ON lists them: plain when few, grouped when many.
QString conjunction(const QStringList &conditions);

} // namespace sqlite_text

// Oracle's refusal of a construct the stand-in does not carry.
[[noreturn]] void unsupported(const QString &what);

} // namespace hostdb::sql
