#include "hostdb/adapter/resolve/QueryScope.h"

#include "platform/sqltext/OracleError.h"

namespace hostdb::sql {

int columnIndex(const Source &source, const Identifier &column)
{
    const int index = source.columns.indexOf(column.name);
    if (index < 0)
        return -1;
    if (source.columns.indexOf(column.name, index + 1) >= 0)
        throw OracleError(918, QStringLiteral("column ambiguously defined"));
    return index;
}

std::optional<QueryScope::ColumnMatch> QueryScope::findSource(const Identifier &name) const
{
    for (const QueryScope *scope = this; scope; scope = scope->m_parent) {
        for (std::size_t i = 0; i < scope->m_sources.size(); ++i) {
            if (scope->m_sources[i].name.name == name.name)
                return ColumnMatch{scope, int(i), -1};
        }
    }
    return std::nullopt;
}

std::optional<QueryScope::ColumnMatch> QueryScope::findTable(const Identifier &schema,
                                                             const Identifier &table) const
{
    for (const QueryScope *scope = this; scope; scope = scope->m_parent) {
        for (std::size_t i = 0; i < scope->m_sources.size(); ++i) {
            const Source &source = scope->m_sources[i];
            if (source.isTable && !source.hasAlias && source.schema.name == schema.name &&
                source.table.name == table.name)
                return ColumnMatch{scope, int(i), -1};
        }
    }
    return std::nullopt;
}

std::optional<QueryScope::ColumnMatch> QueryScope::findColumn(const Identifier &column) const
{
    for (const QueryScope *scope = this; scope; scope = scope->m_parent) {
        std::optional<ColumnMatch> found;
        for (std::size_t i = 0; i < scope->m_sources.size(); ++i) {
            const int index = columnIndex(scope->m_sources[i], column);
            if (index < 0 || scope->m_sources[i].mergedColumns.contains(column.name))
                continue;
            if (found)
                throw OracleError(918, QStringLiteral("column ambiguously defined"));
            found = ColumnMatch{scope, int(i), index};
        }
        if (found)
            return found;
    }
    return std::nullopt;
}

bool QueryScope::aliasInUse(const QString &alias) const
{
    for (const QueryScope *scope = this; scope; scope = scope->m_parent) {
        for (const Source &source : scope->m_sources) {
            if (source.printedAlias.compare(alias, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace hostdb::sql
