#pragma once

#include "platform/sqltext/SqlToken.h"

#include <vector>

namespace hostdb::sql {

// Splits Oracle SQL and PL/SQL text into tokens; throws OracleError on malformed text.
class SqlLexer
{
public:
    static std::vector<SqlToken> tokenize(const QString &text);
    // For text that need not be valid: a refused character or identifier is passed over, and a
    // literal, identifier or comment left unterminated ends the list.
    static std::vector<SqlToken> tokenizeLeniently(const QString &text);

private:
    enum class Mode
    {
        Strict,
        Lenient
    };

    explicit SqlLexer(const QString &text) : m_text(text) {}

    std::vector<SqlToken> run(Mode mode);
    void skipBlanksAndComments(QStringList &comments);
    SqlToken next();
    SqlToken identifier();
    SqlToken quotedIdentifier();
    SqlToken string(int prefixLength);
    SqlToken alternativeQuotedString();
    SqlToken number();
    SqlToken bind();
    SqlToken symbol();
    QChar at(int offset) const;

    const QString &m_text;
    int m_pos = 0;
};

} // namespace hostdb::sql
