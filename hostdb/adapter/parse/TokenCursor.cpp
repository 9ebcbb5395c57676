#include "hostdb/adapter/parse/TokenCursor.h"

namespace hostdb::sql {

const SqlToken &TokenCursor::peek(int ahead) const
{
    const std::size_t index = std::min(m_pos + ahead, m_tokens.size() - 1);
    return m_tokens[index];
}

const SqlToken &TokenCursor::advance()
{
    const SqlToken &token = m_tokens[m_pos];
    if (m_comments)
        m_comments->append(token.comments);
    if (token.kind == SqlToken::Kind::Bind)
        m_bindNames.append(token.text);
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return token;
}

int TokenCursor::lastEnd() const
{
    return m_pos == 0 ? 0 : m_tokens[m_pos - 1].end;
}

bool TokenCursor::acceptWord(QLatin1String word)
{
    if (!peek().isWord(word))
        return false;
    advance();
    return true;
}

bool TokenCursor::acceptSymbol(QLatin1String symbol)
{
    if (!peek().isSymbol(symbol))
        return false;
    advance();
    return true;
}

QString TokenCursor::acceptAnySymbol(std::initializer_list<QLatin1String> symbols)
{
    for (QLatin1String symbol : symbols) {
        if (acceptSymbol(symbol))
            return symbol;
    }
    return {};
}

QString TokenCursor::encountered(const SqlToken &token, int line, int column,
                                 const QString &expecting)
{
    const QString symbol =
        token.kind == SqlToken::Kind::End ? QStringLiteral("end-of-file") : token.text.toUpper();
    QString message = QStringLiteral("line %1, column %2:\nPLS-00103: Encountered the symbol "
                                     "\"%3\"")
                          .arg(line)
                          .arg(column)
                          .arg(symbol);
    if (!expecting.isEmpty())
        message += QLatin1String(" when expecting ") + expecting;
    return message;
}

} // namespace hostdb::sql
