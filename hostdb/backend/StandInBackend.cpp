#include "hostdb/backend/StandInBackend.h"

#include "hostdb/backend/StandInConnection.h"
#include "platform/db/Backends.h"

namespace hostdb {

void StandInBackend::install()
{
    korva::db::Backends::install(QStringLiteral("standin"), [](const QStringList &params) {
        return std::make_shared<StandInConnection>(params);
    });
}

} // namespace hostdb
