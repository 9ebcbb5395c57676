#pragma once

#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/print/PrintContext.h"

#include <QString>

namespace hostdb::sql {

// What printing an expression asks of the query printing: its sub-queries, and names for the
// derived tables it writes around them.
class SubqueryPrinter
{
public:
    // A query inside an expression read in `scope`, which its names may reach.
    virtual QueryInfo printSubquery(const Query &query, const QueryScope *scope) = 0;
    // `prefix` followed by a number no other derived table of the statement has.
    virtual QString derivedName(const QString &prefix) = 0;

protected:
    SubqueryPrinter() = default;
    ~SubqueryPrinter() = default;
    Q_DISABLE_COPY_MOVE(SubqueryPrinter)
};

} // namespace hostdb::sql
