#pragma once

#include "hostdb/adapter/BindMarkers.h"
#include "hostdb/adapter/Catalog.h"
#include "hostdb/adapter/DmlPrinter.h"
#include "hostdb/adapter/MergePrinter.h"
#include "hostdb/adapter/NameResolver.h"
#include "hostdb/adapter/QueryPrinter.h"
#include "hostdb/adapter/SequencePrinter.h"
#include "hostdb/adapter/SqlTree.h"
#include "hostdb/adapter/Translation.h"

namespace hostdb::sql {

// Writes a parsed statement as SQLite steps, with its names resolved against the catalog.
class SqlitePrinter
{
public:
    SqlitePrinter(const Catalog &catalog, const QString &text);
    Q_DISABLE_COPY_MOVE(SqlitePrinter)

    Translation translate(const Statement &statement);

private:
    Translation statementTranslation(const Statement &statement);
    Translation queryTranslation(const Statement &statement);
    Translation dmlTranslation(const Statement &statement);
    Translation blockTranslation(const Statement &statement);
    Translation roleTranslation(const Statement &statement);

    NameResolver m_resolver;
    BindMarkers m_binds;
    SequencePrinter m_sequences;
    QueryPrinter m_queries;
    DmlPrinter m_dml;
    MergePrinter m_merge;
};

} // namespace hostdb::sql
