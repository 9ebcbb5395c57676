#pragma once

#include "hostdb/adapter/model/SqlTree.h"

#include <memory>

namespace hostdb::sql {

// What the expression parser needs of the query parser: a query met inside an expression.
class SubqueryReader
{
public:
    virtual ~SubqueryReader() = default;
    virtual std::unique_ptr<Query> query() = 0;

protected:
    SubqueryReader() = default;
    SubqueryReader(const SubqueryReader &) = default;
    SubqueryReader &operator=(const SubqueryReader &) = default;
};

} // namespace hostdb::sql
