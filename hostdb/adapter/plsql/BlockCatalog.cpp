#include "hostdb/adapter/plsql/BlockCatalog.h"

#include <QHash>
#include <algorithm>

namespace hostdb::plsql {

QString BlockCatalog::valueName()
{
    return QStringLiteral("#VALUE");
}

void BlockCatalog::push(const QString &name, int slot, ColumnType type)
{
    m_scope.push_back({name, slot, type});
}

void BlockCatalog::pop(std::size_t visible)
{
    m_scope.resize(visible);
}

int BlockCatalog::slotOf(const QString &name) const
{
    const auto found = std::find_if(m_scope.rbegin(), m_scope.rend(),
                                    [&](const Entry &entry) { return entry.name == name; });
    return found == m_scope.rend() ? -1 : found->slot;
}

QStringList BlockCatalog::columns(const QString &schema, const QString &table) const
{
    return m_database.columns(schema, table);
}

std::optional<Catalog::Column>
BlockCatalog::tableColumn(const QString &schema, const QString &table, const QString &column) const
{
    return m_database.tableColumn(schema, table, column);
}

std::optional<Catalog::Routine> BlockCatalog::routine(const QString &qualifiedName) const
{
    return m_database.routine(qualifiedName);
}

std::optional<Catalog::Variable> BlockCatalog::variable(const QString &name) const
{
    if (name == valueName())
        return Variable{name, m_valueType};
    const auto found = std::find_if(m_scope.rbegin(), m_scope.rend(),
                                    [&](const Entry &entry) { return entry.name == name; });
    if (found == m_scope.rend())
        return std::nullopt;
    const bool hidden =
        m_inSql && std::find(m_hidden.begin(), m_hidden.end(), found->slot) != m_hidden.end();
    if (hidden)
        return std::nullopt;
    return Variable{u'#' + QString::number(found->slot), found->type};
}

QString BlockCatalog::defaultSchema() const
{
    return m_database.defaultSchema();
}

// Translations are cached by identity: it tells apart every set of visible variables.
quint64 BlockCatalog::identity() const
{
    size_t seed = qHashMulti(0, m_database.identity(), m_inSql, int(m_valueType));
    for (const Entry &entry : m_scope)
        seed = qHashMulti(seed, entry.name, entry.slot, int(entry.type));
    return quint64(seed) | (quint64(1) << 63);
}

} // namespace hostdb::plsql
