#pragma once

#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/model/Translation.h"
#include "hostdb/adapter/print/BindMarkers.h"
#include "hostdb/adapter/print/ExpressionPrinter.h"
#include "hostdb/adapter/print/PrintContext.h"
#include "hostdb/adapter/print/PrintedExpr.h"
#include "hostdb/adapter/print/QueryPrinter.h"
#include "hostdb/adapter/print/SequencePrinter.h"
#include "hostdb/adapter/resolve/NameResolver.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace hostdb::sql {

// Writes INSERT, UPDATE and DELETE with their RETURNING, and a block's procedure calls, as SQLite
// steps; each value written goes in as its column stores it.
class DmlPrinter
{
public:
    DmlPrinter(const NameResolver &resolver, BindMarkers &binds, SequencePrinter &sequences,
               QueryPrinter &queries);

    SqliteStep dmlStep(const Statement &statement);
    SqliteStep callStep(const Statement &statement);
    // Of the RETURNING of the last step printed.
    const std::vector<ColumnType> &returningTypes() const { return m_returningTypes; }

    // The SET of an UPDATE, read in `scope`, each value as its column of `target` stores it.
    QString setList(const Statement &statement, const QueryScope &scope, const Source &target);
    static QStringList insertColumns(const Source &target, const Statement &statement);
    QString insertValues(const Source &target, const QStringList &columns,
                         const Statement &statement, const ExprContext &base);
    static QString insertInto(const Source &target, const QStringList &columns);
    static QString tableSql(const Source &target);
    // A condition on one row of `scope`, where no group function may stand.
    QString rowCondition(const Expr &condition, const QueryScope &scope);

private:
    SqliteStep deleteStep(const Statement &statement);
    SqliteStep updateStep(const Statement &statement);
    SqliteStep insertStep(const Statement &statement);
    QString rowAssignment(const Source &target, const Assignment &assignment, ExprContext &context);
    QString whereClause(const Statement &statement, const QueryScope &scope);
    QString returningClause(const Statement &statement);
    using Conversion = QString (*)(const Source &, int, const PrintedExpr &);
    static QString storedRows(const Source &target, const QStringList &columns,
                              const QueryInfo &query, Conversion conversion);
    static QString storedAs(const Source &target, int column, const PrintedExpr &value);
    static QString updatedAs(const Source &target, int column, const PrintedExpr &value);

    const NameResolver &m_resolver;
    BindMarkers &m_binds;
    SequencePrinter &m_sequences;
    QueryPrinter &m_queries;
    ExpressionPrinter &m_expressions;
    std::vector<ColumnType> m_returningTypes;
};

} // namespace hostdb::sql
