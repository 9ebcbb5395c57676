#include "hostdb/adapter/parse/SqlCursor.h"

#include "platform/sqltext/OracleError.h"

#include <QSet>
#include <utility>

namespace hostdb::sql {

namespace {

constexpr int maxNesting = 120;
// Nested operands, sub-queries and their heights are bounded here for the translation's
// recursion; a chain of one associative operator counts one level, its operands apart.
constexpr int maxHeight = 250;
constexpr int maxTerms = 4000;

using Kind = SqlToken::Kind;

const QSet<QString> &reservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("ALL"),       QStringLiteral("AND"),     QStringLiteral("AS"),
        QStringLiteral("ASC"),       QStringLiteral("BETWEEN"), QStringLiteral("BY"),
        QStringLiteral("CASE"),      QStringLiteral("CONNECT"), QStringLiteral("CROSS"),
        QStringLiteral("DELETE"),    QStringLiteral("DESC"),    QStringLiteral("DISTINCT"),
        QStringLiteral("ELSE"),      QStringLiteral("END"),     QStringLiteral("ESCAPE"),
        QStringLiteral("EXISTS"),    QStringLiteral("FOR"),     QStringLiteral("FROM"),
        QStringLiteral("FULL"),      QStringLiteral("GROUP"),   QStringLiteral("HAVING"),
        QStringLiteral("IN"),        QStringLiteral("INNER"),   QStringLiteral("INSERT"),
        QStringLiteral("INTERSECT"), QStringLiteral("INTO"),    QStringLiteral("IS"),
        QStringLiteral("JOIN"),      QStringLiteral("LEFT"),    QStringLiteral("LIKE"),
        QStringLiteral("MINUS"),     QStringLiteral("NATURAL"), QStringLiteral("NOT"),
        QStringLiteral("NULL"),      QStringLiteral("NULLS"),   QStringLiteral("ON"),
        QStringLiteral("OR"),        QStringLiteral("ORDER"),   QStringLiteral("OUTER"),
        QStringLiteral("PRIOR"),     QStringLiteral("RIGHT"),   QStringLiteral("SELECT"),
        QStringLiteral("SET"),       QStringLiteral("START"),   QStringLiteral("THEN"),
        QStringLiteral("UNION"),     QStringLiteral("UNIQUE"),  QStringLiteral("UPDATE"),
        QStringLiteral("USING"),     QStringLiteral("VALUES"),  QStringLiteral("WHEN"),
        QStringLiteral("WHERE"),     QStringLiteral("WITH"),
    };
    return words;
}

} // namespace

void SqlCursor::expectWord(QLatin1String word, int code, const QString &message)
{
    if (!acceptWord(word))
        fail(code, message);
}

void SqlCursor::expectSymbol(QLatin1String symbol, int code, const QString &message)
{
    if (!acceptSymbol(symbol))
        fail(code, message);
}

void SqlCursor::fail(int code, const QString &message)
{
    throw OracleError(code, message);
}

void SqlCursor::failAtCurrent() const
{
    if (peek().kind == Kind::End)
        fail(921, QStringLiteral("unexpected end of SQL command"));
    fail(933, QStringLiteral("SQL command not properly ended"));
}

bool SqlCursor::isReserved(const SqlToken &token)
{
    return token.kind == Kind::Identifier && reservedWords().contains(token.text.toUpper());
}

Identifier SqlCursor::takeIdentifier()
{
    const SqlToken &token = advance();
    if (token.kind == Kind::QuotedIdentifier)
        return {token.text, true};
    return {token.text.toUpper(), false};
}

Identifier SqlCursor::identifier(int code, const QString &message)
{
    const SqlToken &token = peek();
    if ((token.kind != Kind::Identifier && token.kind != Kind::QuotedIdentifier) ||
        isReserved(token))
        fail(code, message);
    return takeIdentifier();
}

std::vector<Identifier> SqlCursor::qualifiedName()
{
    std::vector<Identifier> parts;
    parts.push_back(identifier(904, QStringLiteral("invalid identifier")));
    while (peek().isSymbol(QLatin1String(".")) && peek(1).kind != Kind::Symbol) {
        advance();
        parts.push_back(identifier(904, QStringLiteral("invalid identifier")));
    }
    return parts;
}

void SqlCursor::enter()
{
    if (++m_depth > maxNesting)
        fail(900, QStringLiteral("invalid SQL statement: nested too deeply"));
}

void SqlCursor::checkHeight(int height)
{
    if (height > maxHeight)
        fail(900, QStringLiteral("invalid SQL statement: nested too deeply"));
}

void SqlCursor::checkTerms(int terms)
{
    if (terms > maxTerms)
        fail(900, QStringLiteral("invalid SQL statement: a chain of more than %1 operands of one "
                                 "operator is not supported by the stand-in")
                      .arg(maxTerms));
}

void SqlCursor::noteNextval(std::vector<Identifier> sequence)
{
    m_nextvalSequences.push_back(std::move(sequence));
}

std::vector<std::vector<Identifier>> SqlCursor::takeNextvalSequences()
{
    return std::exchange(m_nextvalSequences, {});
}

} // namespace hostdb::sql
