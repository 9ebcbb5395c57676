#include "hostdb/adapter/OracleAdapter.h"
#include "hostdb/adapter/sqlite/SequenceSql.h"
#include "hostdb/adapter/sqlite/SqliteLimits.h"

#include <QHash>
#include <QString>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

// A few tables and routines, enough for the fuzzer to reach name resolution and the printer.
class FuzzCatalog : public hostdb::Catalog
{
public:
    FuzzCatalog()
    {
        add(QStringLiteral("KORVA.T"), {{"ID", hostdb::ColumnType::Number},
                                        {"NOME", hostdb::ColumnType::Text},
                                        {"DATA", hostdb::ColumnType::Date}});
        add(QStringLiteral("KORVA_PCP.LOTE"), {{"ID", hostdb::ColumnType::Number},
                                               {"T_ID", hostdb::ColumnType::Number},
                                               {"PESO", hostdb::ColumnType::Number},
                                               {"CAIXA", hostdb::ColumnType::Text}});
    }

    QStringList columns(const QString &schema, const QString &table) const override
    {
        return m_columns.value(schema + u'.' + table);
    }
    std::optional<Column> tableColumn(const QString &schema, const QString &table,
                                      const QString &column) const override
    {
        const auto it = m_types.constFind(schema + u'.' + table + u'.' + column);
        return it == m_types.constEnd() ? std::nullopt : std::optional(Column{*it});
    }
    std::optional<Routine> routine(const QString &name) const override
    {
        if (name == QLatin1String("KORVA.PKG.F"))
            return Routine{true, hostdb::ColumnType::Number, 0, 2};
        if (name == QLatin1String("KORVA.P"))
            return Routine{false, hostdb::ColumnType::Unknown, 0, 1};
        return std::nullopt;
    }
    QString defaultSchema() const override { return QStringLiteral("KORVA"); }
    quint64 identity() const override { return 0xf022; }

    void install(sqlite3 *db) const
    {
        for (auto it = m_columns.constBegin(); it != m_columns.constEnd(); ++it) {
            const QString table =
                hostdb::sqliteTableName(it.key().section(u'.', 0, 0), it.key().section(u'.', 1));
            const QString sql = QStringLiteral("CREATE TABLE \"%1\" (%2); INSERT INTO \"%1\" "
                                               "DEFAULT VALUES;")
                                    .arg(table, it.value().join(QLatin1String(", ")));
            sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        }
        using hostdb::SequenceSql;
        const QStringList stored = {QStringLiteral("korva__pkg__f"),   QStringLiteral("korva__p"),
                                    QStringLiteral("korva__set_role"), SequenceSql::nextFunction(),
                                    SequenceSql::currentFunction(),    SequenceSql::checkFunction(),
                                    SequenceSql::createFunction(),     SequenceSql::dropFunction()};
        for (const QString &name : stored)
            sqlite3_create_function_v2(db, name.toUtf8().constData(), -1, SQLITE_UTF8, nullptr,
                                       nullFunction, nullptr, nullptr, nullptr);
    }

private:
    struct Declared
    {
        const char *name;
        hostdb::ColumnType type;
    };

    static void nullFunction(sqlite3_context *context, int, sqlite3_value **)
    {
        sqlite3_result_null(context);
    }

    void add(const QString &table, std::initializer_list<Declared> columns)
    {
        for (const Declared &column : columns) {
            m_columns[table].append(QLatin1String(column.name));
            m_types.insert(table + u'.' + QLatin1String(column.name), column.type);
        }
    }

    QHash<QString, QStringList> m_columns;
    QHash<QString, hostdb::ColumnType> m_types;
};

// Some of SQLite's bounds are lower than Oracle's: the stand-in refuses such a text by name.
bool beyondSqliteLimits(sqlite3 *db)
{
    return hostdb::sqliteLimitRefusal(QString::fromUtf8(sqlite3_errmsg(db))).has_value();
}

// Runs a translation with every bind NULL, stopping after a few rows.
void run(sqlite3 *db, const hostdb::Translation &translation)
{
    sqlite3_exec(db, "SAVEPOINT fuzz", nullptr, nullptr, nullptr);
    for (const hostdb::SqliteStep &step : translation.steps) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, step.sql.toUtf8().constData(), -1, &statement, nullptr) !=
                SQLITE_OK &&
            !beyondSqliteLimits(db)) {
            // Every translation must be valid SQLite.
            fprintf(stderr, "%s\n%s\n", step.sql.toUtf8().constData(), sqlite3_errmsg(db));
            __builtin_trap();
        }
        for (int rows = 0; statement && rows < 50 && sqlite3_step(statement) == SQLITE_ROW;
             ++rows) {
        }
        sqlite3_finalize(statement);
    }
    sqlite3_exec(db, "ROLLBACK TO fuzz; RELEASE fuzz", nullptr, nullptr, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzCatalog catalog;
    static sqlite3 *db = [] {
        sqlite3 *handle = nullptr;
        sqlite3_open(":memory:", &handle);
        hostdb::installRuntimeFunctions(handle);
        catalog.install(handle);
        sqlite3_progress_handler(
            handle, 10000, [](void *) { return 1; }, nullptr);
        return handle;
    }();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        run(db, *hostdb::translateUncached(text, catalog));
    } catch (const hostdb::OracleError &) {
    }
    return 0;
}
