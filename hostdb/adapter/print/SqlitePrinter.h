#pragma once

#include "hostdb/adapter/model/Catalog.h"
#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/model/Translation.h"
#include "hostdb/adapter/print/BindMarkers.h"
#include "hostdb/adapter/print/DmlPrinter.h"
#include "hostdb/adapter/print/MergePrinter.h"
#include "hostdb/adapter/print/QueryPrinter.h"
#include "hostdb/adapter/print/SequencePrinter.h"
#include "hostdb/adapter/resolve/NameResolver.h"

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
