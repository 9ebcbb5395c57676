#pragma once

#include "hostdb/adapter/model/Catalog.h"
#include "hostdb/adapter/model/SqlTree.h"
#include "hostdb/adapter/resolve/QueryScope.h"
#include "hostdb/adapter/sqlite/SequenceSql.h"

#include <optional>
#include <vector>

namespace hostdb::sql {

// Finds what the names of a statement denote: tables, columns, pseudo-columns and routines.
class NameResolver
{
public:
    struct Resolved
    {
        enum class Kind
        {
            Column,
            Rownum,
            Sysdate,
            Rowid,
            Routine,
            Variable // routine: its bind name
        };
        Kind kind = Kind::Column;
        const QueryScope *scope = nullptr;
        int source = -1;
        int column = -1;
        QString routine; // Routine: its SQLite function
        ColumnType type = ColumnType::Unknown;
        QStringList parameters = {}; // Routine: its parameters' names, for named arguments
    };

    struct StarColumn
    {
        int source = -1;
        int column = -1;
    };

    explicit NameResolver(const Catalog &catalog) : m_catalog(catalog) {}

    // A name used as a value; throws ORA-00904 when it denotes nothing.
    Resolved resolve(const std::vector<Identifier> &parts, const QueryScope *scope) const;
    // A routine called with `arguments` values from SQL (functions) or a block (procedures);
    // empty when SQL names no such function.
    std::optional<Resolved> resolveRoutine(const std::vector<Identifier> &parts, int arguments,
                                           bool inSql) const;
    // The qualified names a routine written "A.B" with that many parts may have, in the order
    // Oracle looks for them.
    static QStringList routineCandidates(const QString &written, int parts, const Catalog &catalog);
    // A table, or DUAL, with its columns and their types; throws ORA-00942 when unknown.
    Source tableSource(const TableRef &ref) const;
    // A sequence written [schema.]name; ORA-02289 for more parts.
    SequenceName sequenceName(const std::vector<Identifier> &parts) const;
    // The columns that * or alias.* stands for.
    std::vector<StarColumn> starColumns(const SelectItem &item, const QueryScope &scope) const;

private:
    const Catalog &m_catalog;
};

[[noreturn]] void invalidIdentifier(const std::vector<Identifier> &parts);
// A name as written, "SCHEMA.NAME", for messages.
QString dottedName(const std::vector<Identifier> &parts);

} // namespace hostdb::sql
