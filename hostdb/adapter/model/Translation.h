#pragma once

#include "hostdb/adapter/model/ColumnType.h"
#include "hostdb/adapter/model/TransactionControl.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace hostdb {

// One SQLite statement of a translation; each '?' takes the bind named at its position.
struct SqliteStep
{
    QString sql;
    QStringList bindNames; // upper case Oracle bind names, one per '?', repeats allowed
};

// An Oracle statement or PL/SQL block rewritten for SQLite.
struct Translation
{
    enum class Kind
    {
        Query,
        Dml,
        Block,
        SetRole,
        Transaction // done by the session, no steps
    };

    Kind kind = Kind::Query;
    std::vector<SqliteStep> steps; // run in order, atomically; a Query has one step, the last
    QStringList columnNames;       // Query only: result names as Oracle gives them
    std::vector<ColumnType> columnTypes;
    QStringList parameterNames; // distinct bind names as first written, in order of appearance
    // Dml: the targets of RETURNING ... INTO (a bind as ":NAME"), which take the values of the
    // step's one row, typed as columnTypes.
    QStringList returningInto;
    TransactionControl control = TransactionControl::None; // Transaction only
    QString savepoint; // SAVEPOINT's and ROLLBACK TO's, as Oracle names it
    // Query only: the temporary table its leading steps fill and its last step reads, as the
    // steps first name it; whoever runs them gives each cursor a table of its own.
    QString keptRows;
    // Block only: for each step, the index in the block's body of the statement it runs; a
    // MERGE or a statement taking NEXTVAL runs several.
    std::vector<int> stepStatements;
};

} // namespace hostdb
