#pragma once

#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/print/BindMarkers.h"
#include "hostdb/adapter/print/ExpressionPrinter.h"
#include "hostdb/adapter/print/PrintContext.h"
#include "hostdb/adapter/print/PrintedExpr.h"
#include "hostdb/adapter/print/SequencePrinter.h"
#include "hostdb/adapter/print/SubqueryPrinter.h"
#include "hostdb/adapter/resolve/NameResolver.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace hostdb::sql {

// Writes a query as SQLite text: its WITH, its compound operators and each SELECT block with its
// sources, joins, clauses and ROWNUM limits, its expressions through the expression printing.
class QueryPrinter final : public SubqueryPrinter
{
public:
    QueryPrinter(const NameResolver &resolver, const QString &text, BindMarkers &binds,
                 SequencePrinter &sequences);
    Q_DISABLE_COPY_MOVE(QueryPrinter)

    QueryInfo printQuery(const Query &query, const QueryScope *parent, bool wantOrdinal);
    // The table, WITH table or derived table `ref` as a source of `scope`.
    void addSource(QueryScope &scope, const TableRef &ref, bool wantOrdinal);
    ExpressionPrinter &expressions() { return m_expressions; }

    QueryInfo printSubquery(const Query &query, const QueryScope *scope) override;
    QString derivedName(const QString &prefix) override;

private:
    // The clauses of one SELECT block as they are printed.
    struct BlockParts
    {
        QStringList items;
        QString from;
        QStringList where;
        QStringList groups;
        QString having;
        QStringList keys;
        QString limit;
        QStringList sortAfterLimit;
    };

    struct CommonTableInfo
    {
        Identifier name;
        QString alias; // its SQLite name
        QueryInfo info;
    };

    QueryInfo printSingle(const Query &query, const QueryScope *parent, bool wantOrdinal);
    QString commonTables(const Query &query, const QueryScope *parent);
    const CommonTableInfo *commonTable(const TableRef &ref) const;
    QString rowLimits(const Query &query);
    static void addOrdinal(QueryInfo &info);
    QueryInfo printCompound(const Query &query, const QueryScope *parent, bool wantOrdinal);
    QueryInfo printBlock(const SelectBlock &block, const QueryScope *parent,
                         const std::vector<OrderItem> &orderBy, bool wantOrdinal);
    QString separateRownumLimits(const std::vector<const Expr *> &conjuncts, ExprContext &base,
                                 std::vector<const Expr *> &filters);
    QString fromAndWhere(const SelectBlock &block, QueryScope &scope,
                         const std::vector<const Expr *> &filters, ExprContext &base,
                         QStringList &where);
    void groupingClauses(const SelectBlock &block, const ExprContext &base, BlockParts &parts);
    static void checkGrouping(const SelectBlock &block, const std::vector<SelectOutput> &outputs,
                              const ExprContext &base, const BlockParts &parts);
    void orderClause(const std::vector<OrderItem> &orderBy, const ExprContext &base,
                     const std::vector<SelectOutput> &outputs, bool wantOrdinal, QueryInfo &info,
                     BlockParts &parts);
    static void limitClause(const SelectBlock &block, const QueryScope &scope,
                            const ExprContext &base, const QueryInfo &info, BlockParts &parts);
    static QString blockSql(const SelectBlock &block, const BlockParts &parts);
    static QString uniqueAlias(const QueryScope &scope, const QString &base);
    QString plannedFrom(QueryScope &scope, const std::vector<const Expr *> &conjuncts,
                        ExprContext &base, QStringList &where);
    QString ansiFrom(const SelectBlock &block, QueryScope &scope, ExprContext &base,
                     const QStringList &usingConditions);
    static QStringList joinUsingColumns(const SelectBlock &block, QueryScope &scope);
    static std::size_t usingPartner(const QueryScope &scope, std::size_t joined,
                                    const Identifier &column);
    void selectList(const SelectBlock &block, const QueryScope &scope, ExprContext &base,
                    std::vector<SelectOutput> &outputs);
    void expandStar(const SelectItem &item, const QueryScope &scope,
                    std::vector<SelectOutput> &outputs) const;
    static PrintedExpr outputKey(const SelectOutput &output);
    PrintedExpr orderKey(const OrderItem &item, ExprContext &context,
                         const std::vector<SelectOutput> &outputs, int &position);
    static QString rownumFor(const QueryScope &scope);
    QString expressionName(const Expr &expr) const;

    const NameResolver &m_resolver;
    const QString &m_text;
    SequencePrinter &m_sequences;
    ExpressionPrinter m_expressions;
    int m_derivedCount = 0;
    std::vector<CommonTableInfo> m_commonTables; // the WITH tables in sight, innermost last
};

} // namespace hostdb::sql
