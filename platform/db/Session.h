#pragma once

#include "platform/db/DatabaseHandle.h"

#include <QList>
#include <QString>
#include <memory>

namespace korva::db {

class Connection;
class Database;

// A set of databases and of the connections opened in it. The process has one default session,
// shared by the host program and every module it loads; a handle issued by one session cannot be
// used in another.
class Session
{
public:
    explicit Session(const QString &name);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The process-wide session "Default".
    static Session &defaultSession();

    QString name() const;
    QList<Database *> databases() const;
    // The database whose alias matches without regard to case, or nullptr.
    Database *findDatabase(const QString &alias) const;
    bool ownsHandle(DatabaseHandle handle) const;

private:
    friend class Database;

    void addDatabase(Database *database);
    void removeDatabase(Database *database);
    // Throws DatabaseError when another database of this session has the alias already.
    void checkAliasFree(const Database *database, const QString &alias) const;
    DatabaseHandle registerConnection(std::shared_ptr<Connection> connection);
    void unregisterConnection(DatabaseHandle handle);
    // The open connection behind a handle of this session; throws DatabaseError for a handle of
    // another session ("Database handle owned by a different session") or an unknown one.
    std::shared_ptr<Connection> connection(DatabaseHandle handle) const;

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace korva::db
