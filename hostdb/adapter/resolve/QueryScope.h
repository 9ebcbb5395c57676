#pragma once

#include "hostdb/adapter/model/Catalog.h"
#include "hostdb/adapter/model/ColumnType.h"
#include "hostdb/adapter/model/SqlTree.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace hostdb::sql {

// A row source of a FROM clause as name resolution sees it.
struct Source
{
    Identifier name; // what qualifies its columns: the alias, else the table name
    bool hasAlias = false;
    Identifier schema; // tables only
    Identifier table;
    bool isTable = false;
    QString printedAlias; // its SQLite alias, unique among the scopes it can be seen from
    QString fromSql;      // "korva_pcp__lote_entrada AS "L"" or "(...) AS "T""
    QStringList columns;
    std::vector<ColumnType> types;
    std::vector<bool> wide; // derived sources: the columns that may hold wider NUMBERs than a REAL
    std::vector<Catalog::Column> declared; // tables only: each column as the table declares it
    bool hasOrdinal = false;   // carries the row order of its ORDER BY in a hidden column
    QStringList usingColumns;  // joined through USING: never written with a qualifier
    QStringList mergedColumns; // of those, the ones the other side of the join stands for
    // Of those, the ones a FULL JOIN takes from either side: as SQL, the first not null.
    QHash<QString, QString> coalescedColumns;
};

// The sources one query block can see, with the blocks around it.
class QueryScope
{
public:
    struct ColumnMatch
    {
        const QueryScope *scope = nullptr;
        int source = -1;
        int column = -1;
    };

    explicit QueryScope(const QueryScope *parent) : m_parent(parent) {}

    const QueryScope *parent() const { return m_parent; }
    std::vector<Source> &sources() { return m_sources; }
    const std::vector<Source> &sources() const { return m_sources; }

    // The innermost source called `name`, searching outwards.
    std::optional<ColumnMatch> findSource(const Identifier &name) const;
    // A source written as schema.table without an alias, searching outwards.
    std::optional<ColumnMatch> findTable(const Identifier &schema, const Identifier &table) const;
    // An unqualified column; throws ORA-00918 when two sources of one block have it.
    std::optional<ColumnMatch> findColumn(const Identifier &column) const;
    // Whether `alias` is already a SQLite alias here or around.
    bool aliasInUse(const QString &alias) const;

private:
    const QueryScope *m_parent;
    std::vector<Source> m_sources;
};

int columnIndex(const Source &source, const Identifier &column);

} // namespace hostdb::sql
