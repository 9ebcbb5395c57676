#pragma once

#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/parse/TokenCursor.h"

namespace hostdb::sql {

// The token cursor the SQL parsers share, with the errors Oracle's SQL parser gives and the
// limits on nesting; throws OracleError.
class SqlCursor : public TokenCursor
{
public:
    using TokenCursor::TokenCursor;

    void expectWord(QLatin1String word, int code, const QString &message);
    void expectSymbol(QLatin1String symbol, int code, const QString &message);
    // A name that is no reserved word, taken; else the error given.
    Identifier identifier(int code, const QString &message);
    // The current token as a name, taken: upper case unless quoted.
    Identifier takeIdentifier();
    std::vector<Identifier> qualifiedName();
    static bool isReserved(const SqlToken &token);
    [[noreturn]] static void fail(int code, const QString &message);
    // ORA-00921 at the end of the text, else ORA-00933.
    [[noreturn]] void failAtCurrent() const;

    // One level deeper into the recursion, refused beyond the stack's means; leave() undoes it.
    void enter();
    void leave() { --m_depth; }
    // Refuses a tree too tall for the translation's own recursion.
    static void checkHeight(int height);
    // Refuses a chain of one operator with more operands than the translation walks.
    static void checkTerms(int terms);

    void noteNextval(std::vector<Identifier> sequence);
    // The sequences whose NEXTVAL was read since the last call.
    std::vector<std::vector<Identifier>> takeNextvalSequences();

private:
    int m_depth = 0;
    std::vector<std::vector<Identifier>> m_nextvalSequences;
};

} // namespace hostdb::sql
