#pragma once

#include "hostdb/adapter/ColumnType.h"

#include <QString>

namespace hostdb::sql {

// An expression printed as SQLite text, with the Oracle type it has.
struct PrintedExpr
{
    QString sql;
    ColumnType type = ColumnType::Unknown;
    // A table's column as stored: reading it twice costs nothing and changes nothing.
    bool storedColumn = false;
};

} // namespace hostdb::sql
