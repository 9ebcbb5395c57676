#pragma once

#include "hostdb/adapter/model/Catalog.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

struct sqlite3;

namespace hostdb {

class PreparedSql;
class SessionTransaction;
struct SessionState;

// One Oracle session on the stand-in database file: its own SQLite connection, with the host's
// stored objects installed on it and their per-session state (role, company, NLS settings).
class StandInSession
{
public:
    // Logs in; a wrong user or password throws OracleError ORA-01017.
    static std::unique_ptr<StandInSession> open(const QString &databasePath, const QString &user,
                                                const QString &password);
    // Logs in with database/userName and database/password of the site settings.
    static std::unique_ptr<StandInSession> openWithSettings(const QString &databasePath);
    ~StandInSession();

    QSqlDatabase connection() const;
    sqlite3 *handle() const;
    const Catalog &catalog() const;
    SessionState &state();
    QString user() const;

    // Opens a transaction the statements add to until commit() or rollback(); without one, each
    // statement is committed as it ends.
    void beginTransaction();
    void commit();
    void rollback();
    SessionTransaction &transaction();

    // A statement prepared with this SQLite text on the session's connection, reused from earlier
    // statements when one is idle: preparing the long statements costs more than running them.
    // Finalized when the session closes, whoever still holds it.
    std::shared_ptr<PreparedSql> prepared(const QString &sqliteText);
    // Hands a statement back for reuse; it is reset here.
    void recycle(const QString &sqliteText, std::shared_ptr<PreparedSql> statement);
    // A temporary table's name for one cursor's kept rows, no other cursor's until handed back.
    QString keptRowsTable();
    // Drops a cursor's kept rows. A table another statement's reading keeps from being dropped
    // waits for the next drop, and its name is not used again; the session's end takes the rest.
    void dropKeptRows(const QString &table);
    void returnKeptRowsTable(const QString &table);
    // Expires when the session closes, for statements that outlive it.
    std::weak_ptr<const void> lifetime() const;

private:
    StandInSession();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace hostdb
