#pragma once

#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/model/Translation.h"
#include "hostdb/adapter/print/BindMarkers.h"
#include "hostdb/adapter/print/DmlPrinter.h"
#include "hostdb/adapter/print/QueryPrinter.h"
#include "hostdb/adapter/resolve/NameResolver.h"

#include <vector>

namespace hostdb::sql {

// Writes MERGE as steps: the source and its matches kept once in a temporary table, then the
// UPDATE, DELETE and INSERT that read it, built from the DML printing.
class MergePrinter
{
public:
    MergePrinter(const NameResolver &resolver, BindMarkers &binds, QueryPrinter &queries,
                 DmlPrinter &dml);

    void appendMerge(const Statement &statement, std::vector<SqliteStep> &steps);

private:
    void checkOnColumnsKept(const Statement &statement, const QueryScope &joined) const;
    SqliteStep mergeSourceStep(const Statement &statement, const QueryScope &joined);
    SqliteStep mergeUpdateStep(const Statement &statement, const Source &kept,
                               const Source &target);
    SqliteStep mergeDeleteStep(const Statement &statement, const Source &kept,
                               const Source &target);
    SqliteStep mergeInsertStep(const Statement &statement, const Source &kept,
                               const Source &target);

    const NameResolver &m_resolver;
    BindMarkers &m_binds;
    QueryPrinter &m_queries;
    DmlPrinter &m_dml;
};

} // namespace hostdb::sql
