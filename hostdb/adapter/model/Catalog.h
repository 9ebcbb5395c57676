#pragma once

#include "hostdb/adapter/model/ColumnType.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace hostdb {

// What the adapter needs to know of the database it translates for. Names are upper case.
class Catalog
{
public:
    struct Routine
    {
        bool isFunction = true; // false: a procedure, callable only from a PL/SQL block
        ColumnType returnType = ColumnType::Unknown;
        int minArguments = 0;
        int maxArguments = 0;
        QStringList parameterNames = {}; // for calls naming their arguments; empty: unknown
    };

    struct Column
    {
        ColumnType type = ColumnType::Unknown;
        // The most characters a text column holds, VARCHAR2(30); empty when unbounded or unknown.
        std::optional<int> length = std::nullopt;
        // The digits a NUMBER(p, s) column keeps and where it rounds; empty when unbounded.
        std::optional<int> precision = std::nullopt;
        int scale = 0;
        bool notNull = false;
    };

    // A PL/SQL variable that SQL inside a block reads as a bind.
    struct Variable
    {
        QString bindName;
        ColumnType type = ColumnType::Unknown;
    };

    virtual ~Catalog() = default;

    // Columns of SCHEMA.TABLE in declaration order; empty when the table does not exist.
    virtual QStringList columns(const QString &schema, const QString &table) const = 0;
    // A column of SCHEMA.TABLE by its name; empty when the table has no such column.
    virtual std::optional<Column> tableColumn(const QString &schema, const QString &table,
                                              const QString &column) const = 0;
    // A stored routine by its qualified name, "KORVA.PKG_KORVA.GET_EMPRESA".
    virtual std::optional<Routine> routine(const QString &qualifiedName) const = 0;
    // The variable a name not naming a column denotes where the statement runs; none outside a
    // block.
    virtual std::optional<Variable> variable(const QString &) const { return std::nullopt; }
    // The schema of a table or routine whose name is written without one, "KORVA".
    virtual QString defaultSchema() const = 0;
    // Distinguishes catalogs in the translation cache.
    virtual quint64 identity() const = 0;
    // Whether the text is a PL/SQL block's own expression rather than SQL, with PL/SQL's bounds.
    virtual bool procedural() const { return false; }
};

// The SQLite table that holds SCHEMA.TABLE: "korva_pcp__lote_entrada".
QString sqliteTableName(const QString &schema, const QString &table);
// The SQLite function that implements a stored routine: "korva__pkg_korva__get_empresa".
QString sqliteRoutineName(const QString &qualifiedName);

} // namespace hostdb
