#pragma once

#include "hostdb/standin/StandInClock.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace hostdb {

// What one Oracle session of the stand-in remembers between statements.
struct SessionState
{
    sqlite3 *db = nullptr;
    QString user;
    // A user without direct privileges reads the host's tables only once KORVA_USER is enabled.
    bool requiresRole = false;
    QSet<QString> enabledRoles;
    QVariant company; // null until KORVA.PKG_KORVA.SET_EMPRESA
    QMap<QString, QString> nls;
    // Set while the stand-in reads its own tables on the session's connection.
    int internalAccess = 0;
    // standin/clockOffset as it was when the session opened.
    qint64 clockOffsetSetting = 0;

    bool mayReadHostTables() const;
    // The server's clock, which SYSDATE and every date the stored objects write follow.
    StandInClock clock() const;
};

} // namespace hostdb
