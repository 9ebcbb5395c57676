#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace korva::db {

class Connection;

// The backends connections are opened on, by name: those the program installs at start-up (the
// stand-in, for one), and every SQL driver of Qt (QOCI, QODBC, ...) under its own name.
class Backends
{
public:
    using Opener = std::function<std::shared_ptr<Connection>(const QStringList &params)>;

    // From now on `name`, without regard to case, opens its connections with `opener`.
    static void install(const QString &name, Opener opener);
    // A connection of the named backend from name=value parameter lines; a name nobody installed
    // is taken as a Qt driver's. Throws DatabaseError when there is no such backend or the server
    // refuses.
    static std::shared_ptr<Connection> open(const QString &name, const QStringList &params);
};

} // namespace korva::db
