/*
 * Turns SQL text into a Statement tree, with a static entry point in front of an object that
 * serves one token list. Statement-level methods fill a Statement, query-level ones build Query
 * and SelectBlock nodes, and the expression methods hand over Expr nodes that their caller then
 * owns. All of them share the members at the end of the class instead of passing a position
 * around, so the order in which they are called is the order in which tokens are read.
 */
#pragma once

#include "hostdb/adapter/SqlTree.h"
#include "hostdb/sqltext/SqlToken.h"

#include <initializer_list>
#include <vector>

namespace hostdb::sql {

// Recursive-descent parser of the Oracle SQL and PL/SQL the module sends; throws OracleError.
class SqlParser
{
public:
    static Statement parse(const QString &text);

private:
    // Takes the tokens by value and moves them in, so the parser owns its list. Being private, it
    // leaves parse() as the way in for other code.
    explicit SqlParser(std::vector<SqlToken> tokens) : m_tokens(std::move(tokens)) {}

    Statement statement();
    Statement setRole();
    Statement transactionControl();
    Statement block();
    Statement blockStatement();
    Statement createSequence();
    QString sequenceNumber();
    Statement dropSequence();
    Statement call();
    Statement insert();
    void insertColumns(Statement &result);
    void valueList(Statement &result);
    Statement update();
    void setClause(Statement &result);
    Statement merge();
    void whenMatched(Statement &result);
    void whenNotMatched(Statement &result);
    Statement deleteStatement();
    bool dmlAhead() const;
    Statement dml();
    void returning(Statement &statement);

    std::unique_ptr<Query> query();
    std::unique_ptr<SelectBlock> queryTerm();
    std::unique_ptr<SelectBlock> selectBlock();
    void orderBy(Query &query);
    SelectItem selectItem();
    bool starAhead() const;
    void fromList(SelectBlock &block);
    TableRef tableReference();
    TableRef tableName();
    bool joinAhead(TableRef::Join &join);
    std::vector<Identifier> usingList();
    bool optionalAlias(Identifier &alias, bool allowAs);

    std::unique_ptr<Expr> expression();
    std::unique_ptr<Expr> orExpression();
    std::unique_ptr<Expr> andExpression();
    std::unique_ptr<Expr> notExpression();
    std::unique_ptr<Expr> comparison();
    std::unique_ptr<Expr> additive();
    std::unique_ptr<Expr> multiplicative();
    std::unique_ptr<Expr> unary();
    std::unique_ptr<Expr> primary();
    std::unique_ptr<Expr> parenthesized(int begin);
    std::unique_ptr<Expr> caseExpression(int begin);
    std::unique_ptr<Expr> nameOrCall(int begin);
    void noteNextval(const Expr &name);
    // The left operand is already parsed and is moved in, so the caller's pointer is empty
    // afterwards and only the returned node counts.
    std::unique_ptr<Expr> predicateTail(std::unique_ptr<Expr> left, bool negated);
    std::unique_ptr<Expr> binary(const QString &op, std::unique_ptr<Expr> left,
                                 std::unique_ptr<Expr> right);
    void arguments(Expr &call);
    QString argumentName();
    bool specialForm(Expr &call);
    std::unique_ptr<Expr> keyword(const QString &word) const;
    std::unique_ptr<Expr> sealed(std::unique_ptr<Expr> expr) const;
    void sealQuery(Query &query) const;
    void rowLimits(Query &query);
    void commonTables(Query &result);
    void window(Expr &call);
    void windowFrame(Window &window);
    FrameBound frameBound();
    void withinGroup(Expr &call);
    std::unique_ptr<Expr> quantified(const QString &op, std::unique_ptr<Expr> left);
    void comparedValues(Expr &expr);
    bool rowLimitAhead() const;
    void forUpdate();
    std::vector<Identifier> qualifiedName();

    const SqlToken &peek(int ahead = 0) const;
    const SqlToken &advance();
    bool acceptWord(QLatin1String word);
    bool acceptSymbol(QLatin1String symbol);
    // The first of the symbols that comes next, taken; empty when none does.
    QString acceptAnySymbol(std::initializer_list<QLatin1String> symbols);
    void expectWord(QLatin1String word, int code, const QString &message);
    void expectSymbol(QLatin1String symbol, int code, const QString &message);
    Identifier identifier(int code, const QString &message);
    bool isReserved(const SqlToken &token) const;
    int lastEnd() const;
    // Marked noreturn so that a method with a result may end in a call of it without a return
    // after it.
    [[noreturn]] void fail(int code, const QString &message) const;
    [[noreturn]] void failAtCurrent() const;

    std::vector<SqlToken> m_tokens;
    std::size_t m_pos = 0;
    int m_depth = 0;
    // Not owned, and null at the start: until it is pointed at a list there is nowhere to put a
    // comment.
    QStringList *m_comments = nullptr; // where comments met while parsing go
    QStringList m_bindNames;
    // Each entry is one sequence name in its written parts, unresolved;
    // SqlitePrinter::startSequences() resolves them.
    std::vector<std::vector<Identifier>> m_nextvalSequences; // of the statement being read
};

} // namespace hostdb::sql
