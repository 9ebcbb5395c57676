#pragma once

#include "hostdb/adapter/model/TransactionControl.h"

#include <QString>
#include <vector>

struct sqlite3;

namespace hostdb {

// A session's transaction as Oracle keeps it, on SQLite savepoints. Unless the caller opened a
// transaction, each statement is committed as it ends (a client's autocommit); inside one, the
// statements add to it until the caller commits or rolls it back.
class SessionTransaction
{
public:
    // How long a statement waits for another session's write lock before ORA-00054.
    static constexpr int busyTimeoutMs = 5000;

    explicit SessionTransaction(sqlite3 *db);

    // The caller's own transaction, as a driver's transaction(), commit() and rollback() give it.
    void begin();
    void commit();
    void rollback();

    // A statement's unit of work, undone alone when the statement fails; units nest. Closing the
    // outermost one commits, unless the caller opened a transaction. An outermost unit that may
    // write after it reads takes the write lock first: a read overtaken by another session's
    // commit could not become a write, and would fail at once instead of waiting.
    quint64 openUnit(bool writes = false);
    void closeUnit(quint64 unit);
    // Never throws: it runs while a failure unwinds.
    void undoUnit(quint64 unit) noexcept;

    // COMMIT, ROLLBACK, SAVEPOINT name and ROLLBACK TO name, from a statement or a block; the
    // units open across a COMMIT or ROLLBACK start again after it. ROLLBACK TO a name the
    // transaction does not hold is ORA-01086.
    void apply(TransactionControl control, const QString &savepoint);

private:
    // A SQLite savepoint: a unit's, or one Oracle's SAVEPOINT named (`savepoint`).
    struct Mark
    {
        quint64 id = 0;
        QString savepoint;
    };

    void end(const char *sql);
    void beginWriting();
    void endWriting() noexcept;
    void setSavepoint(const QString &name);
    void rollbackTo(const QString &name);
    void push(quint64 id, const QString &savepoint);
    void reopenLostUnits();
    qsizetype indexOf(quint64 id) const;
    void exec(const QString &sql);

    sqlite3 *m_db;
    std::vector<Mark> m_marks;    // SQLite's savepoint stack, oldest first
    std::vector<quint64> m_units; // open units, outermost first
    quint64 m_lastId = 0;
    bool m_callerTransaction = false;
    bool m_writing = false;       // the outermost unit took, or waited for, the write lock
    bool m_lockWaitedOut = false; // it waited the busy timeout in vain
};

} // namespace hostdb
