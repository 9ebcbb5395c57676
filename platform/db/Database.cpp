/*
 * Gives queries a backend connection that is either opened here or borrowed from another database
 * of the session through a handle. Both ways fill the same fields, connection, handle and
 * attached, and dropConnection resets them; attached decides whether the connection is closed as
 * well. Queries reach it through the private connection(), which opens on demand, and are tracked
 * in dataSets so that close and detach can close them first. The session knows the database from
 * construction to destruction, but registers a connection from here only if it was opened here.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParamLines.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QPointer>

namespace korva::db {

struct Database::Private
{
    Session *session = nullptr;
    QString alias;
    QString driverName;
    QStringList params;
    bool loginPrompt = false;
    bool handleShared = false;
    AfterConnectHandler afterConnect;
    std::shared_ptr<Connection> connection;
    DatabaseHandle handle = 0;
    bool attached = false;
    // A query destroyed while listed leaves a null entry, which the readers skip.
    QList<QPointer<Query>> dataSets;
};

Database::Database(QObject *parent, Session *session)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->session = session ? session : &Session::defaultSession();
    d->session->addDatabase(this);
}

Database::~Database()
{
    try {
        close();
    } catch (...) {
        // A destructor has no one to report to; the connection is dropped all the same.
        dropConnection();
    }
    d->session->removeDatabase(this);
}

Session &Database::session() const
{
    return *d->session;
}

QString Database::alias() const
{
    return d->alias;
}

void Database::setAlias(const QString &alias)
{
    // The check comes first, so that an exception from it leaves the old alias in place.
    d->session->checkAliasFree(this, alias);
    d->alias = alias;
}

QString Database::driverName() const
{
    return d->driverName;
}

void Database::setDriverName(const QString &driverName)
{
    d->driverName = driverName;
}

bool Database::loginPrompt() const
{
    return d->loginPrompt;
}

void Database::setLoginPrompt(bool loginPrompt)
{
    if (loginPrompt)
        throw DatabaseError(QStringLiteral("A login prompt is not available"));
    d->loginPrompt = false;
}

bool Database::handleShared() const
{
    return d->handleShared;
}

void Database::setHandleShared(bool shared)
{
    d->handleShared = shared;
}

QStringList Database::params() const
{
    return d->params;
}

void Database::setParams(const QStringList &lines)
{
    d->params = lines;
}

QString Database::paramValue(const QString &name) const
{
    return paramLineValue(d->params, name);
}

bool Database::hasParam(const QString &name) const
{
    return hasParamLine(d->params, name);
}

void Database::setAfterConnect(AfterConnectHandler handler)
{
    d->afterConnect = std::move(handler);
}

void Database::open()
{
    if (isConnected())
        return;
    openOwnConnection();
    // The connection is stored by now, so the handler can run queries through the sender without
    // opening it again.
    if (d->afterConnect)
        d->afterConnect(this);
}

void Database::close()
{
    closeDataSets();
    if (d->connection)
        dropConnection();
}

bool Database::isConnected() const
{
    return d->connection != nullptr;
}

bool Database::isAttached() const
{
    return d->attached;
}

DatabaseHandle Database::handle() const
{
    return d->connection ? d->handle : 0;
}

void Database::attach(DatabaseHandle handle)
{
    if (isConnected())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    // Looked up before anything is assigned: when the lookup throws, the database stays
    // unconnected.
    d->connection = d->session->connection(handle);
    d->handle = handle;
    d->attached = true;
    Q_EMIT connectedChanged(true);
}

void Database::detach()
{
    if (!d->attached)
        return;
    closeDataSets();
    dropConnection();
}

void Database::closeDataSets()
{
    // A copy is walked because closing a query may call removeDataSet, which would change the list
    // during the loop. An entry can also turn null on the way, hence the test.
    const QList<QPointer<Query>> open = d->dataSets;
    for (const QPointer<Query> &query : open)
        if (query)
            query->close();
    d->dataSets.removeAll(nullptr);
}

void Database::forgetDataSets()
{
    d->dataSets.clear();
}

QList<Query *> Database::dataSets() const
{
    QList<Query *> result;
    for (const QPointer<Query> &query : d->dataSets)
        if (query)
            result << query.data();
    return result;
}

std::shared_ptr<Connection> Database::connection()
{
    if (!d->connection)
        open();
    // An attached connection can be closed by the database that opened it; this one then still
    // holds it and still counts as connected.
    if (!d->connection->isOpen())
        throw DatabaseError(QStringLiteral("Database '%1' has lost its connection").arg(d->alias));
    return d->connection;
}

void Database::addDataSet(Query *query)
{
    if (!d->dataSets.contains(query))
        d->dataSets << query;
}

void Database::removeDataSet(Query *query)
{
    d->dataSets.removeAll(query);
}

void Database::openOwnConnection()
{
    d->connection = Connection::open(d->params);
    d->handle = d->session->registerConnection(d->connection);
    d->attached = false;
    Q_EMIT connectedChanged(true);
}

void Database::dropConnection()
{
    // An attached connection belongs to another database and is just let go. An own one leaves the
    // session's register before it closes, so that its handle is withdrawn while the connection
    // still works.
    if (!d->attached && d->connection) {
        d->session->unregisterConnection(d->handle);
        d->connection->close();
    }
    d->connection.reset();
    d->handle = 0;
    d->attached = false;
    Q_EMIT connectedChanged(false);
}

} // namespace korva::db
