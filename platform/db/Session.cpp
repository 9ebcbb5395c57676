/*
 * Keeps the databases of a session and issues the handles by which its connections are found
 * again. All sessions share one registry of handles, guarded by a mutex, and each entry names the
 * session that issued it. A handle from registerConnection() therefore resolves in connection()
 * for that session alone, until it is unregistered or the session is destroyed.
 */
#include "platform/db/Session.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"

#include <QHash>
#include <QMutex>

namespace korva::db {

namespace {

// The session pointer serves only for comparison. The shared pointer keeps the connection alive as
// long as its handle is registered.
struct HandleEntry
{
    const Session *session = nullptr;
    std::shared_ptr<Connection> connection;
};

// Every handle of every session, so that a handle of another session is told apart from one that
// was never issued. Handles are counters, not addresses: nothing a host passes is dereferenced.
struct HandleRegistry
{
    QMutex mutex;
    QHash<DatabaseHandle, HandleEntry> entries;
    DatabaseHandle last = 0x4b00;

    static HandleRegistry &instance()
    {
        // Never destroyed, so a session destroyed during process exit can still lock the mutex and
        // remove its handles.
        static auto *registry = new HandleRegistry;
        return *registry;
    }
};

} // namespace

struct Session::Private
{
    QString name;
    QList<Database *> databases;
};

Session::Session(const QString &name) : d(std::make_unique<Private>())
{
    d->name = name;
}

Session::~Session()
{
    HandleRegistry &registry = HandleRegistry::instance();
    QMutexLocker lock(&registry.mutex);
    // Entries must not outlive the session, or a new session at the same address would own them. A
    // connection held only here is destroyed under the lock, so its destructor must not call into
    // the registry.
    registry.entries.removeIf([this](const auto &entry) { return entry.value().session == this; });
}

Session &Session::defaultSession()
{
    // Never destroyed: databases of unloading modules may still deregister at exit.
    static auto *session = new Session(QStringLiteral("Default"));
    return *session;
}

QString Session::name() const
{
    return d->name;
}

QList<Database *> Session::databases() const
{
    return d->databases;
}

Database *Session::findDatabase(const QString &alias) const
{
    // An empty alias matches nothing, so several databases without a name can be in one session.
    if (alias.isEmpty())
        return nullptr;
    for (Database *database : d->databases)
        if (database->alias().compare(alias, Qt::CaseInsensitive) == 0)
            return database;
    return nullptr;
}

bool Session::ownsHandle(DatabaseHandle handle) const
{
    HandleRegistry &registry = HandleRegistry::instance();
    QMutexLocker lock(&registry.mutex);
    const auto it = registry.entries.constFind(handle);
    return it != registry.entries.constEnd() && it->session == this;
}

void Session::addDatabase(Database *database)
{
    d->databases << database;
}

void Session::removeDatabase(Database *database)
{
    d->databases.removeAll(database);
}

void Session::checkAliasFree(const Database *database, const QString &alias) const
{
    const Database *other = findDatabase(alias);
    // Finding the database itself is no conflict, so it may keep its alias or change just the case
    // of its letters.
    if (other && other != database)
        throw DatabaseError(QStringLiteral("Duplicate database name '%1'").arg(alias));
}

DatabaseHandle Session::registerConnection(std::shared_ptr<Connection> connection)
{
    HandleRegistry &registry = HandleRegistry::instance();
    QMutexLocker lock(&registry.mutex);
    // Incremented before use: the first handle of the process is 0x4b01, and removed handles are
    // not issued again.
    const DatabaseHandle handle = ++registry.last;
    registry.entries.insert(handle, HandleEntry{this, std::move(connection)});
    return handle;
}

void Session::unregisterConnection(DatabaseHandle handle)
{
    HandleRegistry &registry = HandleRegistry::instance();
    QMutexLocker lock(&registry.mutex);
    const auto it = registry.entries.find(handle);
    // An unknown handle or one of another session is left alone without an error.
    if (it != registry.entries.end() && it->session == this)
        registry.entries.erase(it);
}

std::shared_ptr<Connection> Session::connection(DatabaseHandle handle) const
{
    HandleRegistry &registry = HandleRegistry::instance();
    QMutexLocker lock(&registry.mutex);
    const auto it = registry.entries.constFind(handle);
    // Tested before the owner, so a closed connection gives "Invalid database handle" in whichever
    // session it is asked for. isOpen() is called unconditionally, so a registered connection must
    // not be null.
    if (it == registry.entries.constEnd() || !it->connection->isOpen())
        throw DatabaseError(QStringLiteral("Invalid database handle"));
    if (it->session != this)
        throw DatabaseError(QStringLiteral("Database handle owned by a different session"));
    return it->connection;
}

} // namespace korva::db
