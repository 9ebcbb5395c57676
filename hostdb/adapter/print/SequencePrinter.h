#pragma once

#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/model/Translation.h"
#include "hostdb/adapter/print/BindMarkers.h"
#include "hostdb/adapter/print/PrintContext.h"
#include "hostdb/adapter/print/PrintedExpr.h"
#include "hostdb/adapter/resolve/NameResolver.h"
#include "hostdb/adapter/sqlite/SequenceSql.h"

#include <vector>

namespace hostdb::sql {

// Carries Oracle's sequences: NEXTVAL and CURRVAL as the runtime's calls, where NEXTVAL may
// stand, the check that every sequence read exists, and CREATE and DROP SEQUENCE.
class SequencePrinter
{
public:
    explicit SequencePrinter(const NameResolver &resolver) : m_resolver(resolver) {}

    // schema.sequence.NEXTVAL, sequence.CURRVAL.
    static bool isSequenceValue(const std::vector<Identifier> &parts);

    void startStatement(const Statement &statement);
    // The query whose select list may take NEXTVAL.
    void allowNextvalIn(const Query &query) { m_nextvalQuery = &query; }
    // Called as a single-block query is printed: whether its rows are the ones NEXTVAL numbers.
    void enterSingleBlock(const Query &query);
    bool numbersRowsOf(const SelectBlock &block) const { return &block == m_nextvalBlock; }
    PrintedExpr value(const Expr &expr, const ExprContext &context);

    bool readsSequences() const { return !m_sequences.empty(); }
    void addCheck(Translation &translation) const;
    void addNumberedRows(const QString &querySql, const BindMarkers &binds,
                         Translation &translation) const;
    QString definitionSql(const Statement &statement) const;

private:
    const NameResolver &m_resolver;
    const Query *m_nextvalQuery = nullptr;
    const SelectBlock *m_nextvalBlock = nullptr;
    std::vector<SequenceName> m_sequences; // those the statement reads
    std::vector<SequenceName> m_nextvals;  // those the statement being printed advances
};

} // namespace hostdb::sql
