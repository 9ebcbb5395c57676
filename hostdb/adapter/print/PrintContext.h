#pragma once

#include "hostdb/adapter/model/ColumnType.h"
#include "hostdb/adapter/resolve/QueryScope.h"

#include <QString>
#include <QStringList>
#include <set>
#include <vector>

namespace hostdb::sql {

// What the printing parts hand each other: a printed query, a printed select-list item and the
// context an expression is read in.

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

struct SelectOutput
{
    QString name;
    QString sql;
    ColumnType type = ColumnType::Unknown;
    QStringList bareColumns; // columns of its block read outside group functions
    bool wide = false;       // a NUMBER that may be wider than a REAL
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
    bool grouped = false;          // the block has a GROUP BY
    bool sawAggregate = false;
    bool usedRownum = false;
    bool namedRoutine = false; // the expression was a routine called without parentheses
    QString rownumSql;         // empty where ROWNUM cannot be carried
    QStringList bareColumns;   // columns of `scope` read outside group functions
    const std::vector<SelectOutput> *outputs = nullptr; // select-list names an ORDER BY may use
    QString sequenceRowKey; // tells the rows apart where NEXTVAL may be; empty elsewhere
};

} // namespace hostdb::sql
