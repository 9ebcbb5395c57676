#pragma once

#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/resolve/NameResolver.h"

#include <QString>

namespace hostdb::sql {

// CREATE INDEX as SQLite runs it: a key of UPPER or LOWER indexes the runtime's own folding of
// the column, the very expression a search's Upper("COLUMN") prints, so SQLite's planner takes
// the index for it as Oracle takes a function-based index.
QString indexDefinitionSql(const Statement &statement, const NameResolver &resolver);

} // namespace hostdb::sql
