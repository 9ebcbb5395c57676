#pragma once

#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/print/PrintContext.h"
#include "hostdb/adapter/print/PrintedExpr.h"

#include <QString>

namespace hostdb::sql {

class ExpressionPrinter;

// Writes Oracle's analytic functions as SQLite's window functions, and LISTAGG as the runtime's
// ordered aggregate; their arguments and keys go through the expression printing.
class AnalyticPrinter
{
public:
    explicit AnalyticPrinter(ExpressionPrinter &expressions) : m_expressions(expressions) {}

    PrintedExpr printAnalytic(const Expr &expr, ExprContext &context);
    PrintedExpr printListagg(const Expr &expr, ExprContext &context);

private:
    QString printWindow(const Window &window, ExprContext &inner);

    ExpressionPrinter &m_expressions;
};

} // namespace hostdb::sql
