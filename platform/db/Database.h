#pragma once

#include "platform/db/DatabaseHandle.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace korva::db {

class Connection;
class Query;
class Session;

// A database connection known to queries by its alias. It either opens a connection of its own
// from its parameter list ("SERVER NAME", "USER NAME", "PASSWORD", ...), which runs the
// after-connect handler, or attaches to a connection that another database of the same session
// opened (the host's handle), which does not. The backend comes from the site setting
// database/backend: "standin" (SERVER NAME is the stand-in's file) or a Qt driver name.
class Database : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Database)

public:
    // May throw; the connection stays open whatever the handler does.
    using AfterConnectHandler = std::function<void(Database *sender)>;

    // Registers with the session (the default session when none is given).
    explicit Database(QObject *parent = nullptr, Session *session = nullptr);
    // Closes every data set and the connection; a host connection it was attached to stays open.
    ~Database() override;

    Session &session() const;

    // The name queries use to reach this database; unique in its session without regard to case.
    QString alias() const;
    void setAlias(const QString &alias);
    QString driverName() const;
    void setDriverName(const QString &driverName);
    bool loginPrompt() const;
    // Only false is supported: there is no one to ask.
    void setLoginPrompt(bool loginPrompt);
    bool handleShared() const;
    void setHandleShared(bool shared);

    // Lines of name=value.
    QStringList params() const;
    // Replaces the whole list.
    void setParams(const QStringList &lines);
    // The value of the first line whose name matches without regard to case; empty when none.
    QString paramValue(const QString &name) const;
    bool hasParam(const QString &name) const;

    void setAfterConnect(AfterConnectHandler handler);

    // Opens a connection of its own unless connected; runs the after-connect handler.
    void open();
    // Closes every data set, then detaches or closes its own connection.
    void close();
    bool isConnected() const;
    bool isAttached() const;

    // The handle of its connection (own or attached) for other databases of the session to attach
    // to; 0 when not connected.
    DatabaseHandle handle() const;
    // Uses the connection behind a handle of its session. Throws DatabaseError when connected
    // already, for a handle of another session or an unknown handle; then nothing changes.
    void attach(DatabaseHandle handle);
    // Stops using an attached connection, which stays open; closes its data sets first.
    void detach();

    // Closes every data set open on this database.
    void closeDataSets();
    // Stops tracking its data sets without closing them, so that closing the database tells no
    // one: for a process that ends after the screens owning them are beyond reach.
    void forgetDataSets();
    // The queries open on this database, in the order they were opened.
    QList<Query *> dataSets() const;

Q_SIGNALS:
    void connectedChanged(bool connected);

private:
    friend class Query;

    // The connection, opening its own first when not connected.
    std::shared_ptr<Connection> connection();
    void addDataSet(Query *query);
    void removeDataSet(Query *query);
    void openOwnConnection();
    void dropConnection();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace korva::db
