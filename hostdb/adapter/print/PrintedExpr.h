#pragma once

#include "hostdb/adapter/model/ColumnType.h"

#include <QString>

namespace hostdb::sql {

// An expression printed as SQLite text, with the Oracle type it has.
struct PrintedExpr
{
    QString sql;
    ColumnType type = ColumnType::Unknown;
    // A table's column as stored: reading it twice costs nothing and changes nothing.
    bool storedColumn = false;
    // Holds what the runtime computed: a column of a derived table or a subquery, or a function
    // of such a value.
    bool computedColumn = false;
    // Oracle's TIMESTAMP (SYSTIMESTAMP, a TIMESTAMP literal or CAST), kept as a DATE to the second.
    bool timestamp = false;

    // A NUMBER the runtime computed or a literal: it may have more digits than a REAL holds,
    // which SQLite's own comparisons, MIN, MAX and a column's affinity would round.
    bool mayBeWide() const
    {
        return type == ColumnType::Number &&
               (computedColumn || sql.startsWith(QLatin1String("ora_")) || sql.startsWith(u'\''));
    }
};

} // namespace hostdb::sql
