#pragma once

#include "hostdb/adapter/Catalog.h"
#include "hostdb/adapter/NameResolver.h"
#include "hostdb/adapter/PrintedExpr.h"
#include "hostdb/adapter/QueryScope.h"
#include "hostdb/adapter/SqlTree.h"
#include "hostdb/adapter/Translation.h"

#include <set>

namespace hostdb::sql {

struct AnalyticFunction
{
    QString sqliteName;
    int minArguments = 0;
    int maxArguments = 0;
    bool needsOrder = false; // ORA-30485 without an ORDER BY in its window
    bool keepsType = false;  // of its first argument; else a number
};

// Writes a parsed statement as SQLite steps, with its names resolved against the catalog.
class SqlitePrinter
{
public:
    SqlitePrinter(const Catalog &catalog, const QString &text) : m_resolver(catalog), m_text(text)
    {
    }

    Translation translate(const Statement &statement);

private:
    struct QueryInfo
    {
        QString sql;
        QStringList names;
        std::vector<ColumnType> types;
        std::vector<bool> wide; // of each column: a NUMBER that may be wider than a REAL
        bool hasOrdinal = false;
        bool singleRow = false;          // gives one row at most, whatever the data
        std::vector<int> orderPositions; // 1-based output column of each ORDER BY key, or 0
        QStringList orderDirections;
    };

    struct Output
    {
        QString name;
        QString sql;
        ColumnType type = ColumnType::Unknown;
        QStringList bareColumns; // columns of its block read outside group functions
    };

    struct ExprContext
    {
        const QueryScope *scope = nullptr;
        std::set<int> references; // sources of `scope` the expression reads
        std::set<int> marked;     // sources whose columns carry (+)
        int markerError = 30563;  // 0 while (+) is allowed
        bool insideAggregate = false;
        bool windowsAllowed = true;    // false in HAVING and inside group and analytic functions
        bool aggregatesAllowed = true; // false in WHERE, ON, GROUP BY and DML
        bool sawAggregate = false;
        bool usedRownum = false;
        bool namedRoutine = false; // the expression was a routine called without parentheses
        QString rownumSql;         // empty where ROWNUM cannot be carried
        QStringList bareColumns;   // columns of `scope` read outside group functions
        const std::vector<Output> *outputs = nullptr; // select-list names an ORDER BY may use
        QString sequenceRowKey; // tells the rows apart where NEXTVAL may be; empty elsewhere
    };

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

    QueryInfo printQuery(const Query &query, const QueryScope *parent, bool wantOrdinal);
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
    void orderClause(const std::vector<OrderItem> &orderBy, const ExprContext &base,
                     const std::vector<Output> &outputs, bool wantOrdinal, QueryInfo &info,
                     BlockParts &parts);
    void limitClause(const SelectBlock &block, const QueryScope &scope, const ExprContext &base,
                     const QueryInfo &info, BlockParts &parts);
    static QString blockSql(const SelectBlock &block, const BlockParts &parts);
    void addSource(QueryScope &scope, const TableRef &ref, bool wantOrdinal);
    QString uniqueAlias(const QueryScope &scope, const QString &base);
    QString plannedFrom(QueryScope &scope, const std::vector<const Expr *> &conjuncts,
                        ExprContext &base, QStringList &where);
    QString ansiFrom(const SelectBlock &block, QueryScope &scope, ExprContext &base,
                     const QStringList &usingConditions);
    QStringList joinUsingColumns(const SelectBlock &block, QueryScope &scope) const;
    static std::size_t usingPartner(const QueryScope &scope, std::size_t joined,
                                    const Identifier &column);
    void selectList(const SelectBlock &block, const QueryScope &scope, ExprContext &base,
                    std::vector<Output> &outputs);
    void expandStar(const SelectItem &item, const QueryScope &scope, std::vector<Output> &outputs);
    PrintedExpr orderKey(const OrderItem &item, ExprContext &context,
                         const std::vector<Output> &outputs, int &position);
    QString rownumFor(const QueryScope &scope) const;
    static QString orderSuffix(const OrderItem &item);

    PrintedExpr print(const Expr &expr, ExprContext &context);
    PrintedExpr printName(const Expr &expr, ExprContext &context);
    PrintedExpr printSequence(const Expr &expr, ExprContext &context);
    void startSequences(const Statement &statement);
    void checkSequences(Translation &translation) const;
    SqliteStep sequenceStep(const Statement &statement);
    void numberedRows(const QueryInfo &info, Translation &translation);
    PrintedExpr printBinary(const Expr &expr, ExprContext &context);
    PrintedExpr printLogical(const Expr &expr, ExprContext &context);
    PrintedExpr printArithmetic(const Expr &expr, ExprContext &context);
    PrintedExpr printSumOrProduct(const Expr &expr, ExprContext &context);
    PrintedExpr printCall(const Expr &expr, ExprContext &context);
    PrintedExpr printAnalytic(const Expr &expr, ExprContext &context);
    QString printWindow(const Window &window, ExprContext &inner);
    PrintedExpr printListagg(const Expr &expr, ExprContext &context);
    PrintedExpr printCase(const Expr &expr, ExprContext &context);
    PrintedExpr printPredicate(const Expr &expr, ExprContext &context);
    PrintedExpr printQuantified(const Expr &expr, ExprContext &context);
    PrintedExpr printRowValue(const Expr &expr, ExprContext &context);
    PrintedExpr printRowValueList(const Expr &expr, ExprContext &context);
    QueryInfo printSubquery(const Query &query, const ExprContext &context);
    static void compareAsOracle(PrintedExpr &left, PrintedExpr &right);
    void checkGrouping(const SelectBlock &block, const std::vector<Output> &outputs,
                       const ExprContext &base, const BlockParts &parts);
    void collectConcatenation(const Expr &expr, ExprContext &context,
                              std::vector<PrintedExpr> &operands);
    static void absorb(ExprContext &into, const ExprContext &from);
    QString columnSql(const Source &source, const QString &column) const;
    QString expressionName(const Expr &expr) const;

    Translation statementTranslation(const Statement &statement);
    SqliteStep dmlStep(const Statement &statement);
    SqliteStep deleteStep(const Statement &statement);
    SqliteStep updateStep(const Statement &statement);
    QString setList(const Statement &statement, const QueryScope &scope, const Source &target);
    SqliteStep insertStep(const Statement &statement);
    static QStringList insertColumns(const Source &target, const Statement &statement);
    QString insertValues(const Source &target, const QStringList &columns,
                         const Statement &statement, const ExprContext &base);
    static QString insertInto(const Source &target, const QStringList &columns);
    static QString tableSql(const Source &target);
    void appendMerge(const Statement &statement, std::vector<SqliteStep> &steps);
    void checkOnColumnsKept(const Statement &statement, const QueryScope &joined) const;
    SqliteStep mergeSourceStep(const Statement &statement, const QueryScope &joined);
    SqliteStep mergeUpdateStep(const Statement &statement, const Source &kept,
                               const Source &target);
    SqliteStep mergeDeleteStep(const Statement &statement, const Source &kept,
                               const Source &target);
    SqliteStep mergeInsertStep(const Statement &statement, const Source &kept,
                               const Source &target);
    QString rowAssignment(const Source &target, const Assignment &assignment, ExprContext &context);
    QString whereClause(const Statement &statement, QueryScope &scope);
    QString returningClause(const Statement &statement);
    static QStringList inParameterOrder(const Expr &call, const QStringList &parameters,
                                        const QStringList &printed);
    SqliteStep callStep(const Statement &statement);
    static QString storedRows(const Source &target, const QStringList &columns,
                              const QueryInfo &query);
    static QString storedAs(const Source &target, int column, const PrintedExpr &value);
    SqliteStep finish(const QString &sql);

    NameResolver m_resolver;
    const QString &m_text;
    QStringList m_binds; // bind names in the order their markers were made
    int m_derivedCount = 0;
    std::vector<CommonTableInfo> m_commonTables; // the WITH tables in sight, innermost last
    const Query *m_sequenceQuery = nullptr;      // whose select list may take NEXTVAL
    const SelectBlock *m_sequenceBlock = nullptr;
    std::vector<SequenceName> m_sequences;    // those the statement reads
    std::vector<SequenceName> m_nextvals;     // those the statement being printed advances
    std::vector<ColumnType> m_returningTypes; // of the last RETURNING printed
};

} // namespace hostdb::sql
