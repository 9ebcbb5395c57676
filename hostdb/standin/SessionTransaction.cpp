#include "hostdb/standin/SessionTransaction.h"

#include "hostdb/standin/SqliteErrors.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

QString markName(quint64 id)
{
    return QStringLiteral("korva_mark_%1").arg(id);
}

} // namespace

SessionTransaction::SessionTransaction(sqlite3 *db) : m_db(db) {}

void SessionTransaction::begin()
{
    exec(QStringLiteral("BEGIN"));
    m_callerTransaction = true;
}

void SessionTransaction::commit()
{
    exec(QStringLiteral("COMMIT"));
    m_callerTransaction = false;
    m_marks.clear();
}

void SessionTransaction::rollback()
{
    exec(QStringLiteral("ROLLBACK"));
    m_callerTransaction = false;
    m_marks.clear();
}

quint64 SessionTransaction::openUnit(bool writes)
{
    const bool outermost = m_units.empty() && !m_callerTransaction;
    if (writes && outermost && sqlite3_get_autocommit(m_db))
        beginWriting();
    const quint64 id = ++m_lastId;
    try {
        push(id, {});
    } catch (...) {
        if (outermost)
            endWriting();
        throw;
    }
    m_units.push_back(id);
    return id;
}

// A unit whose statement set savepoints stays beneath them, unused, so that they stay valid.
void SessionTransaction::closeUnit(quint64 unit)
{
    const qsizetype at = indexOf(unit);
    if (m_units.size() == 1 && !m_callerTransaction) {
        if (!m_marks.empty())
            exec(QStringLiteral("RELEASE ") + markName(m_marks.front().id));
        m_marks.clear();
        if (!sqlite3_get_autocommit(m_db))
            exec(QStringLiteral("COMMIT"));
        endWriting();
    } else if (at >= 0 && at == qsizetype(m_marks.size()) - 1) {
        exec(QStringLiteral("RELEASE ") + markName(unit));
        m_marks.pop_back();
    }
    m_units.pop_back();
}

void SessionTransaction::undoUnit(quint64 unit) noexcept
{
    const qsizetype at = indexOf(unit);
    m_units.pop_back();
    if (at >= 0) {
        for (const QString &sql : {QStringLiteral("ROLLBACK TO "), QStringLiteral("RELEASE ")})
            sqlite3_exec(m_db, (sql + markName(unit)).toUtf8().constData(), nullptr, nullptr,
                         nullptr);
        m_marks.resize(std::size_t(at));
    }
    if (m_units.empty() && !m_callerTransaction) {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        endWriting();
    }
    // SQLite ends the whole transaction on a few faults (a full disk, for one).
    if (sqlite3_get_autocommit(m_db)) {
        m_marks.clear();
        m_callerTransaction = false;
    }
}

void SessionTransaction::apply(TransactionControl control, const QString &savepoint)
{
    switch (control) {
    case TransactionControl::Commit:
        end("COMMIT");
        return;
    case TransactionControl::Rollback:
        end("ROLLBACK");
        return;
    case TransactionControl::Savepoint:
        setSavepoint(savepoint);
        return;
    case TransactionControl::RollbackTo:
        rollbackTo(savepoint);
        return;
    case TransactionControl::None:
        return;
    }
}

void SessionTransaction::end(const char *sql)
{
    if (!sqlite3_get_autocommit(m_db))
        exec(QLatin1String(sql));
    m_marks.clear();
    if (m_callerTransaction)
        exec(QStringLiteral("BEGIN"));
    else if (m_writing && !m_units.empty())
        beginWriting();
    for (const quint64 unit : m_units)
        push(unit, {});
}

// When the lock stays taken for the whole busy timeout, the statement goes on without it: it
// fails at once where it first writes, with that statement's line, or ends well when it writes
// nothing. It waits once, as a statement that writes first does.
void SessionTransaction::beginWriting()
{
    m_writing = true;
    if (m_lockWaitedOut)
        sqlite3_busy_timeout(m_db, busyTimeoutMs);
    m_lockWaitedOut = false;
    const int code = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK)
        return;
    if ((code & 0xff) != SQLITE_BUSY) {
        m_writing = false;
        throw SqliteErrors::lastFailure(m_db);
    }
    sqlite3_busy_timeout(m_db, 0);
    m_lockWaitedOut = true;
}

void SessionTransaction::endWriting() noexcept
{
    if (m_lockWaitedOut)
        sqlite3_busy_timeout(m_db, busyTimeoutMs);
    m_lockWaitedOut = false;
    m_writing = false;
}

// Outside a transaction the savepoint would end with the statement's own commit.
void SessionTransaction::setSavepoint(const QString &name)
{
    if (!m_callerTransaction && m_units.empty())
        return;
    for (Mark &mark : m_marks)
        if (mark.savepoint == name)
            mark.savepoint.clear();
    push(++m_lastId, name);
}

void SessionTransaction::rollbackTo(const QString &name)
{
    const auto found = std::find_if(m_marks.rbegin(), m_marks.rend(),
                                    [&](const Mark &mark) { return mark.savepoint == name; });
    if (found == m_marks.rend())
        throw OracleError(1086, QStringLiteral("savepoint '%1' never established in this session "
                                               "or is invalid")
                                    .arg(name));
    exec(QStringLiteral("ROLLBACK TO ") + markName(found->id));
    m_marks.erase(found.base(), m_marks.end());
    reopenLostUnits();
}

// A unit that began after the savepoint rolled back to starts again here.
void SessionTransaction::reopenLostUnits()
{
    for (const quint64 unit : m_units)
        if (indexOf(unit) < 0)
            push(unit, {});
}

void SessionTransaction::push(quint64 id, const QString &savepoint)
{
    exec(QStringLiteral("SAVEPOINT ") + markName(id));
    m_marks.push_back({id, savepoint});
}

qsizetype SessionTransaction::indexOf(quint64 id) const
{
    const auto found = std::find_if(m_marks.begin(), m_marks.end(),
                                    [&](const Mark &mark) { return mark.id == id; });
    return found == m_marks.end() ? -1 : qsizetype(found - m_marks.begin());
}

void SessionTransaction::exec(const QString &sql)
{
    char *message = nullptr;
    const int code = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (code == SQLITE_OK)
        return;
    const QString text = QString::fromUtf8(message);
    sqlite3_free(message);
    throw SqliteErrors::toOracle(code, text, sqlite3_system_errno(m_db));
}

} // namespace hostdb
