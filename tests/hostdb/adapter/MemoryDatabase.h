#pragma once

#include "TestCatalog.h"

#include "hostdb/adapter/model/Translation.h"

#include <QStringList>
#include <QVariantMap>

struct sqlite3;

// An in-memory SQLite database with the test catalog's tables and the adapter's runtime.
class MemoryDatabase
{
public:
    explicit MemoryDatabase(const TestCatalog &catalog);
    ~MemoryDatabase();
    MemoryDatabase(const MemoryDatabase &) = delete;
    MemoryDatabase &operator=(const MemoryDatabase &) = delete;

    sqlite3 *handle() const { return m_db; }
    // Plain SQLite, for setting data up; throws std::runtime_error on failure.
    void exec(const QString &sql);
    // Runs every step of a translation, binding by name as the runner does (an empty string
    // binds NULL); returns the last step's rows as "a|b" with NULL for null values.
    QStringList run(const hostdb::Translation &translation, const QVariantMap &binds = {});
    // Plain SQLite's rows of a statement without parameters, as "a|b".
    QStringList rowsOf(const QString &sql);
    // Translates through the cache and runs.
    QStringList query(const QString &oracleText, const QVariantMap &binds = {});

private:
    const TestCatalog &m_catalog;
    sqlite3 *m_db = nullptr;
};
