#pragma once

#include "bench/common/HandWrittenQuery.h"
#include "bench/common/LatencySample.h"
#include "bench/common/LatencyTimer.h"

#include "hostdb/standin/StandInSession.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <QTextStream>
#include <vector>

// The box lookup and the box history for random existing boxes: hand-written SQLite on the
// session's own handle (the baseline), the Oracle statements through the dialect adapter and the
// stand-in, and the same through the data-access layer as a screen opens them.
class BoxQueryBench
{
public:
    // Three connections to one file, each with a page cache of its own: `handWritten` for the
    // baseline, `session` for the adapter, and the data-access layer's database `databaseAlias`.
    BoxQueryBench(hostdb::StandInSession &handWritten, hostdb::StandInSession &session,
                  const QString &databaseAlias, QTextStream &out);

    void run(int boxes, quint64 seed);

private:
    QStringList randomBoxes(int count, quint64 seed);
    void adapterRun(const QString &text, const QString &bind, const QString &box);
    static void dataLayerRun(korva::db::Query &query, const QString &bind, const QString &box);
    std::vector<LatencyTimer::IndexedWork> works(const QStringList &boxes);
    void reportFirstRuns(const QString &box);
    void report(const QString &heading, const std::vector<LatencySample> &samples);
    void printPlans();

    hostdb::StandInSession &m_handWritten;
    hostdb::StandInSession &m_session;
    QTextStream &m_out;
    QString m_lookup;
    QString m_history;
    QString m_lookupSqlite;
    QString m_historySqlite;
    korva::db::Query m_lookupQuery;
    korva::db::Query m_historyQuery;
    std::unique_ptr<HandWrittenQuery> m_handLookup;
    std::unique_ptr<HandWrittenQuery> m_handHistory;
};
