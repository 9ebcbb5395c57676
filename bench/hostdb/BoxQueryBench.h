#pragma once

#include "bench/common/LatencySample.h"

#include "hostdb/standin/StandInSession.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <memory>

// The box lookup and the box history for random existing boxes, through the dialect adapter and
// through hand-written SQLite, in one run and interleaved so both meet the same caches.
class BoxQueryBench
{
public:
    BoxQueryBench(hostdb::StandInSession &session, QTextStream &out);

    void run(int boxes, quint64 seed);

private:
    QStringList randomBoxes(int count, quint64 seed);
    double adapterRun(const QString &text, const QString &bind, const QString &box);
    double sqliteRun(const QString &text, const QString &box);
    void runPrepared(const QString &text, const QString &box);
    void report(const LatencySample &adapter, const LatencySample &sqlite);
    void printPlans();

    hostdb::StandInSession &m_session;
    QTextStream &m_out;
    QString m_lookup;
    QString m_history;
    QString m_lookupSqlite;
    QString m_historySqlite;
    QHash<QString, QSqlQuery> m_prepared;
};
