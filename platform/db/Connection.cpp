/*
 * Reads the backend's name from the settings at each opening, passing "standin" as the default,
 * and leaves the rest to Backends.
 */
#include "platform/db/Connection.h"

#include "platform/db/Backends.h"
#include "platform/settings/Settings.h"

namespace korva::db {

std::shared_ptr<Connection> Connection::open(const QStringList &params)
{
    return Backends::open(
        Settings::text(QStringLiteral("database/backend"), QStringLiteral("standin")), params);
}

} // namespace korva::db
