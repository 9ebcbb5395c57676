#include "BoxQueryBench.h"

#include "bench/common/BaselineComparison.h"
#include "hostdb/generator/DeterministicRandom.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/db/Param.h"

#include <QFile>
#include <QSqlQuery>
#include <cstdio>
#include <stdexcept>

namespace {

QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

const QString lookupBind = QStringLiteral("numero_caixa");
const QString historyBind = QStringLiteral("NUMERO_CAIXA");
const QString handBind = QStringLiteral(":numero_caixa");

// The order of the samples BoxQueryBench::works gives.
enum Work
{
    HandLookup,
    HandHistory,
    AdapterLookup,
    AdapterHistory,
    LayerLookup,
    LayerHistory
};

} // namespace

BoxQueryBench::BoxQueryBench(hostdb::StandInSession &handWritten, hostdb::StandInSession &session,
                             const QString &databaseAlias, QTextStream &out)
    : m_handWritten(handWritten), m_session(session), m_out(out),
      m_lookup(readFile(QStringLiteral(KORVA_SOURCE_DIR "/labels/sql/Q_LoteEntrada.sql"))),
      m_history(readFile(QStringLiteral(KORVA_SOURCE_DIR "/labels/sql/Q_Operacoes.sql"))),
      m_lookupSqlite(readFile(QStringLiteral(KORVA_STANDIN_REFERENCE_DIR "/box_lookup.sql"))),
      m_historySqlite(readFile(QStringLiteral(KORVA_STANDIN_REFERENCE_DIR "/box_history.sql")))
{
    m_lookupQuery.setDatabaseName(databaseAlias);
    m_lookupQuery.setSql(m_lookup);
    m_historyQuery.setDatabaseName(databaseAlias);
    m_historyQuery.setSql(m_history);
}

QStringList BoxQueryBench::randomBoxes(int count, quint64 seed)
{
    QSqlQuery query(m_session.connection());
    query.exec(QStringLiteral("SELECT MAX(ID_LOTE_ENTRADA) FROM korva_pcp__lote_entrada"));
    query.next();
    const qint64 highest = query.value(0).toLongLong();
    hostdb::DeterministicRandom random(seed);
    QStringList boxes;
    query.prepare(QStringLiteral("SELECT NUMERO_CAIXA FROM korva_pcp__lote_entrada WHERE "
                                 "ID_LOTE_ENTRADA = ?"));
    while (boxes.size() < count) {
        query.addBindValue(random.between(1, highest));
        if (query.exec() && query.next())
            boxes.append(query.value(0).toString());
    }
    return boxes;
}

// As a screen's code does it: a statement object per run, bound, opened and read to the end.
void BoxQueryBench::adapterRun(const QString &text, const QString &bind, const QString &box)
{
    hostdb::StandInStatement statement(m_session, text);
    statement.bind(bind, box);
    statement.execute();
    while (statement.next())
        for (int c = 0; c < statement.columnCount(); ++c)
            statement.value(c);
}

// As a screen's query component does it: closed, bound, opened and fetched to the last row.
void BoxQueryBench::dataLayerRun(korva::db::Query &query, const QString &bind, const QString &box)
{
    query.close();
    query.paramByName(bind).setAsString(box);
    query.open();
    query.last();
}

std::vector<LatencyTimer::IndexedWork> BoxQueryBench::works(const QStringList &boxes)
{
    return {
        [this, &boxes](int run) { m_handLookup->run(boxes.at(run)); },
        [this, &boxes](int run) { m_handHistory->run(boxes.at(run)); },
        [this, &boxes](int run) { adapterRun(m_lookup, lookupBind, boxes.at(run)); },
        [this, &boxes](int run) { adapterRun(m_history, historyBind, boxes.at(run)); },
        [this, &boxes](int run) { dataLayerRun(m_lookupQuery, lookupBind, boxes.at(run)); },
        [this, &boxes](int run) { dataLayerRun(m_historyQuery, historyBind, boxes.at(run)); },
    };
}

// The first execution of each: translation and preparation included, before any cache is warm.
void BoxQueryBench::reportFirstRuns(const QString &box)
{
    const double handLookup = LatencyTimer::microsecondsOf([&] {
        m_handLookup =
            std::make_unique<HandWrittenQuery>(m_handWritten.handle(), m_lookupSqlite, handBind);
        m_handLookup->run(box);
    });
    const double handHistory = LatencyTimer::microsecondsOf([&] {
        m_handHistory =
            std::make_unique<HandWrittenQuery>(m_handWritten.handle(), m_historySqlite, handBind);
        m_handHistory->run(box);
    });
    const double adapterLookup =
        LatencyTimer::microsecondsOf([&] { adapterRun(m_lookup, lookupBind, box); });
    const double adapterHistory =
        LatencyTimer::microsecondsOf([&] { adapterRun(m_history, historyBind, box); });
    const double layerLookup =
        LatencyTimer::microsecondsOf([&] { dataLayerRun(m_lookupQuery, lookupBind, box); });
    const double layerHistory =
        LatencyTimer::microsecondsOf([&] { dataLayerRun(m_historyQuery, historyBind, box); });
    m_out << "first execution, cold (prepare, translation), us: lookup hand-written " << handLookup
          << ", adapter " << adapterLookup << ", data layer " << layerLookup
          << "; history hand-written " << handHistory << ", adapter " << adapterHistory
          << ", data layer " << layerHistory << '\n';
}

void BoxQueryBench::run(int boxes, quint64 seed)
{
    m_out << "hand-written: SQLite C API on a connection of its own, prepared once, each column "
             "read by its storage type (text into a QString); the adapter and the data layer on "
             "one connection each, so that each side has a page cache of the same size\n";
    const QStringList warmBoxes = randomBoxes(boxes, seed);
    reportFirstRuns(warmBoxes.constFirst());

    const std::vector<LatencyTimer::IndexedWork> warmWorks = works(warmBoxes);
    LatencyTimer::warm(int(warmBoxes.size()), warmWorks);
    report(QStringLiteral("warm: an untimed pass over the same boxes first, then the order "
                          "turning from box to box"),
           LatencyTimer::interleaved(int(warmBoxes.size()), warmWorks,
                                     LatencyTimer::Unit::Microseconds));

    const QStringList freshBoxes = randomBoxes(boxes, seed + 1);
    report(QStringLiteral("alternating: other boxes, not read before, the order turning from box "
                          "to box"),
           LatencyTimer::interleaved(int(freshBoxes.size()), works(freshBoxes),
                                     LatencyTimer::Unit::Microseconds));
    m_out << "boxes: " << boxes << " per pass (seeds " << seed << ", " << seed + 1 << "); checksum "
          << m_handLookup->checksum() + m_handHistory->checksum() << '\n';
    printPlans();
}

void BoxQueryBench::report(const QString &heading, const std::vector<LatencySample> &samples)
{
    m_out << heading << '\n';
    m_out.flush();
    const struct
    {
        const char *name;
        LatencySample hand, adapter, layer;
    } pieces[] = {
        {"lookup", samples[HandLookup], samples[AdapterLookup], samples[LayerLookup]},
        {"history", samples[HandHistory], samples[AdapterHistory], samples[LayerHistory]},
        {"lookup+history", samples[HandLookup].pairedSum(samples[HandHistory], {}),
         samples[AdapterLookup].pairedSum(samples[AdapterHistory], {}),
         samples[LayerLookup].pairedSum(samples[LayerHistory], {})},
    };
    for (const auto &piece : pieces) {
        const QString name = QStringLiteral("  ") + QLatin1String(piece.name);
        const BaselineComparison comparison(piece.hand, 48, QStringLiteral("us"));
        comparison.printBaseline(name + QStringLiteral(", hand-written (baseline)"));
        comparison.print(name + QStringLiteral(", adapter"), piece.adapter);
        comparison.print(name + QStringLiteral(", adapter + data layer"), piece.layer);
    }
    std::fflush(stdout);
}

// Full scans of the translated statements, for a look at which tables they touch.
void BoxQueryBench::printPlans()
{
    for (const QString *text : {&m_lookup, &m_history}) {
        hostdb::StandInStatement statement(m_session, *text);
        const auto &step = statement.translation().steps.back();
        QSqlQuery plan(m_session.connection());
        plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + step.sql);
        for (qsizetype i = 0; i < step.bindNames.size(); ++i)
            plan.addBindValue(QStringLiteral("1"));
        plan.exec();
        int scans = 0;
        int searches = 0;
        while (plan.next()) {
            const QString detail = plan.value(3).toString();
            scans += detail.startsWith(QLatin1String("SCAN ")) ? 1 : 0;
            searches += detail.startsWith(QLatin1String("SEARCH ")) ? 1 : 0;
            if (detail.startsWith(QLatin1String("SCAN ")))
                m_out << "  plan: " << detail << '\n';
        }
        m_out << "  " << (text == &m_lookup ? "lookup" : "history") << " plan: " << searches
              << " index searches, " << scans << " scans\n";
    }
}
