#include "platform/db/Connection.h"

#include "platform/db/QtSqlConnection.h"
#include "platform/db/StandInConnection.h"
#include "platform/settings/Settings.h"

namespace korva::db {

std::shared_ptr<Connection> Connection::open(const QStringList &params)
{
    const QString backend =
        Settings::text(QStringLiteral("database/backend"), QStringLiteral("standin"));
    if (backend.compare(QLatin1String("standin"), Qt::CaseInsensitive) == 0)
        return std::make_shared<StandInConnection>(params);
    return std::make_shared<QtSqlConnection>(backend, params);
}

} // namespace korva::db
