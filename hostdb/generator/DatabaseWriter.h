#pragma once

#include "hostdb/standin/Accounts.h"
#include "hostdb/standin/Credentials.h"

#include <QString>
#include <QVariantMap>

struct sqlite3;

namespace hostdb {

// Creates a new stand-in file: schema and accounts first, rows in one transaction, indexes last.
// An existing file at the path is replaced.
class DatabaseWriter
{
public:
    DatabaseWriter(const QString &path, const Credentials &credentials);
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter &) = delete;
    DatabaseWriter &operator=(const DatabaseWriter &) = delete;

    sqlite3 *handle() const { return m_db; }
    // The file's logins, hashed with the credentials' work factor.
    Accounts accounts() const;
    // One row of "SCHEMA.TABLE" by column name; for fixtures, not for bulk loads.
    void insert(const QString &qualifiedTable, const QVariantMap &row);
    void exec(const QString &sql);
    // Sequence OWNER.NAME, numbering on after the largest value of COLUMN of "SCHEMA.TABLE".
    void createSequence(const QString &owner, const QString &name, const QString &qualifiedTable,
                        const QString &column);
    // Commits, creates the indexes and the planner statistics. Without it nothing is kept.
    void finish();

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_hashIterations;
    bool m_finished = false;
};

} // namespace hostdb
