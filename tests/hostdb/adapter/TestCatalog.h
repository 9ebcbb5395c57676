#pragma once

#include "hostdb/adapter/model/Catalog.h"

#include <QHash>
#include <QMap>

struct sqlite3;

// A catalog read from the test folder's text files, able to create its tables in SQLite.
class TestCatalog : public hostdb::Catalog
{
public:
    // Reads construct-catalog.txt and corpus-catalog.txt.
    TestCatalog();

    QStringList columns(const QString &schema, const QString &table) const override;
    std::optional<Column> tableColumn(const QString &schema, const QString &table,
                                      const QString &column) const override;
    std::optional<Routine> routine(const QString &qualifiedName) const override;
    QString defaultSchema() const override { return QStringLiteral("KORVA"); }
    quint64 identity() const override { return 0x7e57ca7a; }

    // Creates every table, and stubs for the routines (TST.PKG.DOBRO doubles its argument,
    // TST.PKG.AGORA gives a fixed date, TST.GRAVA inserts into KORVA.PARAMETRO).
    void install(sqlite3 *db) const;

private:
    void load(const QString &path);

    QMap<QString, QStringList> m_columns;       // "SCHEMA.TABLE"
    QHash<QString, hostdb::ColumnType> m_types; // "SCHEMA.TABLE.COLUMN"
    QHash<QString, int> m_lengths;              // text columns given their most characters
    QHash<QString, Routine> m_routines;
};
