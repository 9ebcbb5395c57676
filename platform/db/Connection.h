#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace korva::db {

class Statement;

// An open connection of a backend; databases share it through their session's handles.
class Connection
{
public:
    virtual ~Connection() = default;

    // Throws DatabaseError when the text cannot be prepared.
    virtual std::unique_ptr<Statement> prepare(const QString &text) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Whether a finished statement may be run again while the connection is open, instead of
    // preparing its text anew.
    virtual bool reusesStatements() const { return false; }

    // Opens a connection of the backend of the site setting database/backend from name=value
    // parameter lines; throws DatabaseError with the server's message.
    static std::shared_ptr<Connection> open(const QStringList &params);
};

} // namespace korva::db
