#include "platform/sqltext/SqlLexer.h"

#include "platform/sqltext/OracleError.h"

#include <algorithm>

namespace hostdb::sql {

namespace {

constexpr int maxIdentifierLength = 128;

// The errors of a literal, identifier or comment that runs to the end of the text.
bool isUnterminated(const OracleError &error)
{
    return error.code() == 1740 || error.code() == 1742 || error.code() == 1756;
}

// Oracle's numbers are written in ASCII digits only.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isIdentifierStart(QChar c)
{
    return c.isLetter();
}

bool isIdentifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

QChar closingQuoteFor(QChar open)
{
    switch (open.unicode()) {
    case u'[':
        return u']';
    case u'{':
        return u'}';
    case u'(':
        return u')';
    case u'<':
        return u'>';
    default:
        return open;
    }
}

} // namespace

std::vector<SqlToken> SqlLexer::tokenize(const QString &text)
{
    return SqlLexer(text).run(Mode::Strict);
}

std::vector<SqlToken> SqlLexer::tokenizeLeniently(const QString &text)
{
    return SqlLexer(text).run(Mode::Lenient);
}

std::vector<SqlToken> SqlLexer::run(Mode mode)
{
    std::vector<SqlToken> tokens;
    for (;;) {
        QStringList comments;
        SqlToken token;
        int start = m_pos;
        try {
            skipBlanksAndComments(comments);
            start = m_pos;
            token = next();
        } catch (const OracleError &error) {
            if (mode == Mode::Strict)
                throw;
            if (isUnterminated(error))
                return tokens;
            m_pos = std::max(m_pos, start + 1);
            continue;
        }
        token.comments = comments;
        const bool atEnd = token.kind == SqlToken::Kind::End;
        tokens.push_back(std::move(token));
        if (atEnd)
            return tokens;
    }
}

QChar SqlLexer::at(int offset) const
{
    const int index = m_pos + offset;
    return index < m_text.size() ? m_text.at(index) : QChar();
}

void SqlLexer::skipBlanksAndComments(QStringList &comments)
{
    while (m_pos < m_text.size()) {
        const QChar c = m_text.at(m_pos);
        if (c.isSpace()) {
            ++m_pos;
        } else if (c == u'-' && at(1) == u'-') {
            const int start = m_pos;
            while (m_pos < m_text.size() && m_text.at(m_pos) != u'\n')
                ++m_pos;
            comments.append(m_text.mid(start, m_pos - start) + QLatin1Char('\n'));
        } else if (c == u'/' && at(1) == u'*') {
            const int close = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
            if (close < 0)
                throw OracleError(1742, QStringLiteral("comment not terminated properly"));
            comments.append(m_text.mid(m_pos, close + 2 - m_pos));
            m_pos = close + 2;
        } else {
            return;
        }
    }
}

SqlToken SqlLexer::next()
{
    SqlToken token;
    token.begin = token.end = m_pos;
    if (m_pos >= m_text.size())
        return token;
    const QChar c = m_text.at(m_pos);
    const QChar upper = c.toUpper();
    if ((upper == u'N' || upper == u'Q') && at(1) == u'\'')
        return upper == u'Q' ? alternativeQuotedString() : string(1);
    if (upper == u'N' && at(1).toUpper() == u'Q' && at(2) == u'\'') {
        ++m_pos;
        return alternativeQuotedString();
    }
    if (isIdentifierStart(c))
        return identifier();
    if (c == u'"')
        return quotedIdentifier();
    if (c == u'\'')
        return string(0);
    if (isDigit(c) || (c == u'.' && isDigit(at(1))))
        return number();
    if (c == u':' && at(1) != u'=')
        return bind();
    return symbol();
}

SqlToken SqlLexer::identifier()
{
    SqlToken token;
    token.kind = SqlToken::Kind::Identifier;
    token.begin = m_pos;
    while (m_pos < m_text.size() && isIdentifierPart(m_text.at(m_pos)))
        ++m_pos;
    token.end = m_pos;
    token.text = m_text.mid(token.begin, token.end - token.begin);
    if (token.text.toUtf8().size() > maxIdentifierLength)
        throw OracleError(972, QStringLiteral("identifier is too long"));
    return token;
}

SqlToken SqlLexer::quotedIdentifier()
{
    SqlToken token;
    token.kind = SqlToken::Kind::QuotedIdentifier;
    token.begin = m_pos;
    const int close = m_text.indexOf(QLatin1Char('"'), m_pos + 1);
    if (close < 0)
        throw OracleError(1740, QStringLiteral("missing double quote in identifier"));
    token.text = m_text.mid(m_pos + 1, close - m_pos - 1);
    m_pos = close + 1;
    token.end = m_pos;
    if (token.text.isEmpty())
        throw OracleError(1741, QStringLiteral("illegal zero-length identifier"));
    if (token.text.toUtf8().size() > maxIdentifierLength)
        throw OracleError(972, QStringLiteral("identifier is too long"));
    return token;
}

SqlToken SqlLexer::string(int prefixLength)
{
    SqlToken token;
    token.kind = SqlToken::Kind::String;
    token.begin = m_pos;
    m_pos += prefixLength + 1;
    for (;;) {
        if (m_pos >= m_text.size())
            throw OracleError(1756, QStringLiteral("quoted string not properly terminated"));
        const QChar c = m_text.at(m_pos++);
        if (c != u'\'') {
            token.text.append(c);
        } else if (at(0) == u'\'') {
            token.text.append(c);
            ++m_pos;
        } else {
            break;
        }
    }
    token.end = m_pos;
    return token;
}

// q'[...]' and its kin: the text runs to the closing delimiter followed by a quote.
SqlToken SqlLexer::alternativeQuotedString()
{
    SqlToken token;
    token.kind = SqlToken::Kind::String;
    token.begin = m_pos;
    m_pos += 2;
    const QChar open = at(0);
    if (open.isNull() || open.isSpace())
        throw OracleError(1756, QStringLiteral("quoted string not properly terminated"));
    const QChar close = closingQuoteFor(open);
    ++m_pos;
    const int start = m_pos;
    for (;;) {
        if (m_pos + 1 >= m_text.size())
            throw OracleError(1756, QStringLiteral("quoted string not properly terminated"));
        if (m_text.at(m_pos) == close && m_text.at(m_pos + 1) == u'\'')
            break;
        ++m_pos;
    }
    token.text = m_text.mid(start, m_pos - start);
    m_pos += 2;
    token.end = m_pos;
    return token;
}

SqlToken SqlLexer::number()
{
    SqlToken token;
    token.kind = SqlToken::Kind::Number;
    token.begin = m_pos;
    while (isDigit(at(0)))
        ++m_pos;
    if (at(0) == u'.' && at(1) != u'.') {
        ++m_pos;
        while (isDigit(at(0)))
            ++m_pos;
    }
    if (at(0).toUpper() == u'E' &&
        (isDigit(at(1)) || ((at(1) == u'+' || at(1) == u'-') && isDigit(at(2))))) {
        m_pos += 2;
        while (isDigit(at(0)))
            ++m_pos;
    }
    token.end = m_pos;
    token.text = m_text.mid(token.begin, token.end - token.begin);
    return token;
}

SqlToken SqlLexer::bind()
{
    SqlToken token;
    token.kind = SqlToken::Kind::Bind;
    token.begin = m_pos;
    ++m_pos;
    if (at(0) == u'"') {
        token.text = quotedIdentifier().text;
    } else {
        const int start = m_pos;
        while (m_pos < m_text.size() && isIdentifierPart(m_text.at(m_pos)))
            ++m_pos;
        token.text = m_text.mid(start, m_pos - start);
        if (token.text.isEmpty())
            throw OracleError(911, QStringLiteral("invalid character"));
    }
    token.end = m_pos;
    return token;
}

SqlToken SqlLexer::symbol()
{
    static const QLatin1String twoCharacterSymbols[] = {
        QLatin1String("||"), QLatin1String("<>"), QLatin1String("!="),
        QLatin1String("^="), QLatin1String("~="), QLatin1String("<="),
        QLatin1String(">="), QLatin1String(":="), QLatin1String("=>")};
    // '%' only reaches the parser as in %TYPE, which it refuses with a clear message.
    static const QString singleCharacterSymbols = QStringLiteral("(),.;+-*/=<>%");

    SqlToken token;
    token.kind = SqlToken::Kind::Symbol;
    token.begin = m_pos;
    const QString pair = m_text.mid(m_pos, 2);
    for (const QLatin1String &symbol : twoCharacterSymbols) {
        if (pair == symbol) {
            token.text = symbol;
            m_pos += 2;
            token.end = m_pos;
            return token;
        }
    }
    const QChar c = m_text.at(m_pos);
    if (!singleCharacterSymbols.contains(c))
        throw OracleError(911, QStringLiteral("invalid character"));
    token.text = c;
    ++m_pos;
    token.end = m_pos;
    return token;
}

} // namespace hostdb::sql
