#pragma once

#include "hostdb/adapter/parse/TokenCursor.h"
#include "hostdb/adapter/plsql/PlsqlBlock.h"

#include <initializer_list>

namespace hostdb::plsql {

// Reads a PL/SQL anonymous block into its statements, keeping SQL and expressions as Oracle text
// for the SQL translator; throws OracleError (ORA-06550, or ORA-00900 for what is not carried).
class PlsqlParser
{
public:
    // True when the text opens with DECLARE or BEGIN.
    static bool isBlock(const QString &text);
    static Block parse(const QString &text);

private:
    using Token = sql::SqlToken;

    PlsqlParser(const QString &text, std::vector<Token> tokens)
        : m_text(text), m_cursor(std::move(tokens))
    {
    }

    Block block();
    void declarations(Block &block);
    Declaration declaration();
    void declaredType(Declaration &declaration);
    std::vector<Statement> statements(std::initializer_list<QLatin1String> stopWords);
    Statement statement();
    Statement ifStatement();
    Statement forLoop();
    Statement loop();
    void loopBody(Statement &loop);
    Statement selectInto();
    Statement assignment();
    Statement raise();
    Statement sqlUpToSemicolon(Statement::Kind kind);
    bool namedArgumentsAhead() const;
    Statement namedCall();
    QString argumentUpTo();
    Handler handler();
    Target target();

    // The text from here to the first stop word, ';' or ".." outside parentheses and CASEs.
    QString expressionUpTo(std::initializer_list<QLatin1String> stopWords);
    bool rangeDotsAt(std::size_t index) const;
    QString textOf(std::size_t first, std::size_t end) const;
    QString textReadSince(std::size_t first) const;
    int lineOf(const Token &token) const;
    void enter();

    void expectWord(QLatin1String word);
    void expectSymbol(QLatin1String symbol);
    QString name();
    [[noreturn]] void fail(const Token &token, const QString &expecting = {}) const;
    [[noreturn]] void unsupported(const QString &what) const;

    const QString &m_text;
    sql::TokenCursor m_cursor;
    int m_depth = 0;
};

} // namespace hostdb::plsql
