#pragma once

#include "hostdb/adapter/Catalog.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

struct sqlite3;

namespace hostdb {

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

    void beginTransaction();
    void commit();
    void rollback();

    // A forward-only query prepared with this SQLite text, reused from earlier statements when
    // one is idle: preparing the long statements costs more than running them.
    QSqlQuery preparedQuery(const QString &sqliteText);
    // Hands a finished query back for reuse.
    void recycle(const QString &sqliteText, QSqlQuery query);
    // Expires when the session closes, for statements that outlive it.
    std::weak_ptr<const void> lifetime() const;

private:
    StandInSession();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace hostdb
