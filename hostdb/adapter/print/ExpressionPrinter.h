#pragma once

#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/print/AnalyticPrinter.h"
#include "hostdb/adapter/print/BindMarkers.h"
#include "hostdb/adapter/print/PrintContext.h"
#include "hostdb/adapter/print/PrintedExpr.h"
#include "hostdb/adapter/print/SequencePrinter.h"
#include "hostdb/adapter/print/SubqueryPrinter.h"
#include "hostdb/adapter/resolve/NameResolver.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace hostdb::sql {

// Writes an expression as SQLite text with its Oracle type, refusing what Oracle would refuse;
// its sub-queries are printed by the query printing.
class ExpressionPrinter
{
public:
    ExpressionPrinter(const NameResolver &resolver, BindMarkers &binds, SequencePrinter &sequences,
                      SubqueryPrinter &subqueries);
    Q_DISABLE_COPY_MOVE(ExpressionPrinter)

    PrintedExpr print(const Expr &expr, ExprContext &context);

    // What an inner context found, taken into the one around it.
    static void absorb(ExprContext &into, const ExprContext &from);
    // A column of `source` as printed SQL reads it; a FULL JOIN's USING column from either side.
    static QString columnSql(const Source &source, const QString &column);
    // The direction and the place of nulls of an ORDER BY key, as Oracle sorts.
    static QString orderSuffix(const OrderItem &item);
    // What ORDER BY sorts a key by: SQLite sorts every REAL before any TEXT, so a number that
    // may be wider than a REAL sorts by its exact key.
    static QString sortedBy(const PrintedExpr &key);
    static QString numberLiteral(const QString &text);
    // The type of values of two branches: the first one known.
    static ColumnType mergedType(ColumnType first, ColumnType second);
    // The conditions ANDed in a WHERE, in their order.
    static void splitConjuncts(const Expr *expr, std::vector<const Expr *> &conjuncts);

private:
    PrintedExpr printName(const Expr &expr, ExprContext &context);
    PrintedExpr printSubqueryValue(const Expr &expr, ExprContext &context);
    PrintedExpr printBinary(const Expr &expr, ExprContext &context);
    PrintedExpr printLogical(const Expr &expr, ExprContext &context);
    PrintedExpr printArithmetic(const Expr &expr, ExprContext &context);
    PrintedExpr printSumOrProduct(const Expr &expr, ExprContext &context);
    PrintedExpr printCall(const Expr &expr, ExprContext &context);
    PrintedExpr printCase(const Expr &expr, ExprContext &context);
    PrintedExpr printPredicate(const Expr &expr, ExprContext &context);
    PrintedExpr printIn(const Expr &expr, ExprContext &context);
    PrintedExpr printQuantified(const Expr &expr, ExprContext &context);
    PrintedExpr printRowValue(const Expr &expr, ExprContext &context);
    PrintedExpr printRowValueList(const Expr &expr, ExprContext &context);
    static void compareAsOracle(PrintedExpr &left, PrintedExpr &right);
    void collectConcatenation(const Expr &expr, ExprContext &context,
                              std::vector<PrintedExpr> &operands);
    static QStringList inParameterOrder(const Expr &call, const QStringList &parameters,
                                        const QStringList &printed);

    const NameResolver &m_resolver;
    BindMarkers &m_binds;
    SequencePrinter &m_sequences;
    SubqueryPrinter &m_subqueries;
    AnalyticPrinter m_analytic;
};

} // namespace hostdb::sql
