#pragma once

#include "platform/sqltext/SqlToken.h"

#include <initializer_list>
#include <vector>

namespace hostdb::sql {

// A position in a statement's tokens, read forwards, keeping the binds and comments taken.
class TokenCursor
{
public:
    explicit TokenCursor(std::vector<SqlToken> tokens) : m_tokens(std::move(tokens)) {}

    // The token ahead of the current one; the End token past the last.
    const SqlToken &peek(int ahead = 0) const;
    const SqlToken &advance();
    bool acceptWord(QLatin1String word);
    bool acceptSymbol(QLatin1String symbol);
    // The first of the symbols that comes next, taken; empty when none does.
    QString acceptAnySymbol(std::initializer_list<QLatin1String> symbols);
    // Where the token taken last ends; 0 before the first.
    int lastEnd() const;
    // PL/SQL's PLS-00103 for a token met at the line and column; `expecting` may be empty.
    static QString encountered(const SqlToken &token, int line, int column,
                               const QString &expecting);

    std::size_t position() const { return m_pos; }
    std::size_t size() const { return m_tokens.size(); }
    const SqlToken &at(std::size_t index) const { return m_tokens[index]; }

    // Where the comments of the tokens taken from now on go; none when null.
    void setCommentSink(QStringList *comments) { m_comments = comments; }
    QStringList *commentSink() const { return m_comments; }
    const QStringList &bindNames() const { return m_bindNames; }

private:
    std::vector<SqlToken> m_tokens;
    std::size_t m_pos = 0;
    QStringList *m_comments = nullptr;
    QStringList m_bindNames;
};

} // namespace hostdb::sql
