#pragma once

#include "hostdb/adapter/model/Catalog.h"

#include <QHash>
#include <memory>

struct sqlite3;

namespace hostdb {

// The catalog of a stand-in file: its tables and columns as the schema declares them, and the
// stored routines the stand-in implements. Files with the same schema share one catalog.
class SqliteCatalog final : public Catalog
{
public:
    static std::shared_ptr<const SqliteCatalog> forDatabase(sqlite3 *db);

    QStringList columns(const QString &schema, const QString &table) const override;
    std::optional<Column> tableColumn(const QString &schema, const QString &table,
                                      const QString &column) const override;
    std::optional<Routine> routine(const QString &qualifiedName) const override;
    // The module's objects belong to KORVA, the user a session of the stand-in connects as.
    QString defaultSchema() const override { return QStringLiteral("KORVA"); }
    quint64 identity() const override { return m_identity; }

    // Oracle-like type of a declared SQLite column type ("VARCHAR2(30)", "NUMBER", "DATE").
    static ColumnType typeOfDeclaration(const QString &declaredType);

private:
    explicit SqliteCatalog(sqlite3 *db, quint64 identity);

    QHash<QString, QStringList> m_columns; // "SCHEMA.TABLE"
    QHash<QString, Column> m_columnInfo;   // "SCHEMA.TABLE.COLUMN"
    QHash<QString, Routine> m_routines;
    quint64 m_identity;
};

} // namespace hostdb
