#pragma once

#include "hostdb/standin/StandInClock.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace hostdb {

// The number a session last took of a sequence, and the row of the statement run that took it.
struct SequenceUse
{
    qint64 value = 0;
    quint64 run = 0;
    qint64 rowKey = 0;
};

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
    // By "OWNER.NAME": what CURRVAL gives.
    QHash<QString, SequenceUse> sequences;
    // Statements the connection began outside the stored code: tells the runs of one apart.
    quint64 statementRuns = 0;

    bool mayReadHostTables() const;
    // The server's clock, which SYSDATE and every date the stored objects write follow.
    StandInClock clock() const;
};

} // namespace hostdb
