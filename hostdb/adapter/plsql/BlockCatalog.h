#pragma once

#include "hostdb/adapter/model/Catalog.h"

#include <utility>
#include <vector>

namespace hostdb::plsql {

// The catalog as SQL inside a block sees it: the database's objects and the block's variables in
// scope, each read as the bind "#slot".
class BlockCatalog final : public Catalog
{
public:
    // The name a conversion reads the value being stored by.
    static QString valueName();

    explicit BlockCatalog(const Catalog &database) : m_database(database) {}

    void push(const QString &name, int slot, ColumnType type);
    void pop(std::size_t visible);
    std::size_t visible() const { return m_scope.size(); }
    // Hides the given slots (SQLCODE, SQLERRM) from SQL statements.
    void setHidden(std::vector<int> slots) { m_hidden = std::move(slots); }
    void setInSql(bool inSql) { m_inSql = inSql; }
    void setValueType(ColumnType type) { m_valueType = type; }
    // The innermost visible variable of that name; -1 when none.
    int slotOf(const QString &name) const;

    QStringList columns(const QString &schema, const QString &table) const override;
    std::optional<Column> tableColumn(const QString &schema, const QString &table,
                                      const QString &column) const override;
    std::optional<Routine> routine(const QString &qualifiedName) const override;
    std::optional<Variable> variable(const QString &name) const override;
    QString defaultSchema() const override;
    quint64 identity() const override;
    bool procedural() const override { return !m_inSql; }

private:
    struct Entry
    {
        QString name;
        int slot;
        ColumnType type;
    };

    const Catalog &m_database;
    std::vector<Entry> m_scope;
    std::vector<int> m_hidden;
    bool m_inSql = false;
    ColumnType m_valueType = ColumnType::Unknown;
};

} // namespace hostdb::plsql
