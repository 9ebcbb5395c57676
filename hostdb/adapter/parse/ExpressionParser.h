#pragma once

#include "hostdb/adapter/parse/SqlCursor.h"
#include "hostdb/adapter/parse/SubqueryReader.h"

namespace hostdb::sql {

// Reads Oracle expressions: operators, predicates, CASE, calls and their special forms,
// analytic windows and WITHIN GROUP, reaching sub-queries through the query parser.
class ExpressionParser
{
public:
    ExpressionParser(SqlCursor &cursor, SubqueryReader &subqueries)
        : m_cursor(cursor), m_subqueries(subqueries)
    {
    }

    std::unique_ptr<Expr> expression();
    // A condition, which WHERE, HAVING, ON and CASE WHEN take but no select list does.
    static bool isCondition(const Expr &expr);
    // ORDER BY item, ...: of a query, a window or WITHIN GROUP.
    std::vector<OrderItem> orderBy();

private:
    // Gives the expression its height, refusing one too tall.
    static bool isChainOperator(const QString &op);
    static std::unique_ptr<Expr> sealed(std::unique_ptr<Expr> expr);
    std::unique_ptr<Expr> orExpression();
    std::unique_ptr<Expr> andExpression();
    std::unique_ptr<Expr> notExpression();
    std::unique_ptr<Expr> comparison();
    std::unique_ptr<Expr> predicateTail(std::unique_ptr<Expr> left, bool negated);
    std::unique_ptr<Expr> quantified(const QString &op, std::unique_ptr<Expr> left);
    void comparedValues(Expr &expr);
    std::unique_ptr<Expr> binary(const QString &op, std::unique_ptr<Expr> left,
                                 std::unique_ptr<Expr> right);
    std::unique_ptr<Expr> additive();
    std::unique_ptr<Expr> multiplicative();
    std::unique_ptr<Expr> unary();
    std::unique_ptr<Expr> primary();
    std::unique_ptr<Expr> exists(int begin);
    std::unique_ptr<Expr> datetimeLiteral(int begin);
    std::unique_ptr<Expr> parenthesized(int begin);
    std::unique_ptr<Expr> caseExpression(int begin);
    std::unique_ptr<Expr> nameOrCall(int begin);
    void noteNextval(const Expr &name);
    void arguments(Expr &call);
    QString argumentName();
    bool specialForm(Expr &call);
    void castForm(Expr &call);
    void trimForm(Expr &call);
    std::unique_ptr<Expr> keyword(const QString &word) const;
    void window(Expr &call);
    void windowFrame(Window &window);
    FrameBound frameBound();
    void withinGroup(Expr &call);

    SqlCursor &m_cursor;
    SubqueryReader &m_subqueries;
};

} // namespace hostdb::sql
