#include "BoxQueryBench.h"

#include "bench/common/BaselineComparison.h"
#include "bench/common/LatencyTimer.h"
#include "hostdb/standin/DeterministicRandom.h"
#include "hostdb/standin/StandInStatement.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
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

} // namespace

BoxQueryBench::BoxQueryBench(hostdb::StandInSession &session, QTextStream &out)
    : m_session(session), m_out(out),
      m_lookup(readFile(QStringLiteral(KORVA_SOURCE_DIR "/labels/sql/Q_LoteEntrada.sql"))),
      m_history(readFile(QStringLiteral(KORVA_SOURCE_DIR "/labels/sql/Q_Operacoes.sql"))),
      m_lookupSqlite(readFile(QStringLiteral(KORVA_STANDIN_REFERENCE_DIR "/box_lookup.sql"))),
      m_historySqlite(readFile(QStringLiteral(KORVA_STANDIN_REFERENCE_DIR "/box_history.sql")))
{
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

// As a screen does it: a statement object per run, bound, opened and read to the end.
double BoxQueryBench::adapterRun(const QString &text, const QString &bind, const QString &box)
{
    return LatencyTimer::microsecondsOf([&] {
        hostdb::StandInStatement statement(m_session, text);
        statement.bind(bind, box);
        statement.execute();
        while (statement.next())
            for (int c = 0; c < statement.columnCount(); ++c)
                statement.value(c);
    });
}

// Prepared once and run again with each box, as a program that owns its SQL would.
double BoxQueryBench::sqliteRun(const QString &text, const QString &box)
{
    return LatencyTimer::microsecondsOf([&] { runPrepared(text, box); });
}

void BoxQueryBench::runPrepared(const QString &text, const QString &box)
{
    auto prepared = m_prepared.find(text);
    if (prepared == m_prepared.end()) {
        QSqlQuery query(m_session.connection());
        query.setForwardOnly(true);
        if (!query.prepare(text))
            throw std::runtime_error(query.lastError().text().toStdString());
        prepared = m_prepared.insert(text, query);
    }
    QSqlQuery &query = *prepared;
    query.bindValue(QStringLiteral(":numero_caixa"), box);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    while (query.next())
        for (int c = 0; c < query.record().count(); ++c)
            query.value(c);
    query.finish();
}

void BoxQueryBench::run(int boxes, quint64 seed)
{
    const QStringList numbers = randomBoxes(boxes, seed);
    LatencySample lookupAdapter(QStringLiteral("lookup, adapter")),
        lookupSqlite(QStringLiteral("lookup, hand-written")),
        historyAdapter(QStringLiteral("history, adapter")),
        historySqlite(QStringLiteral("history, hand-written")),
        readingAdapter(QStringLiteral("lookup+history, adapter")),
        readingSqlite(QStringLiteral("lookup+history, hand-written"));
    // One warm-up pass fills the translation cache and the page cache.
    for (const QString &box : numbers.mid(0, 50)) {
        adapterRun(m_lookup, QStringLiteral("numero_caixa"), box);
        adapterRun(m_history, QStringLiteral("NUMERO_CAIXA"), box);
        sqliteRun(m_lookupSqlite, box);
        sqliteRun(m_historySqlite, box);
    }
    for (const QString &box : numbers) {
        const double la = adapterRun(m_lookup, QStringLiteral("numero_caixa"), box);
        const double ls = sqliteRun(m_lookupSqlite, box);
        const double hs = sqliteRun(m_historySqlite, box);
        const double ha = adapterRun(m_history, QStringLiteral("NUMERO_CAIXA"), box);
        lookupAdapter.add(la);
        lookupSqlite.add(ls);
        historyAdapter.add(ha);
        historySqlite.add(hs);
        readingAdapter.add(la + ha);
        readingSqlite.add(ls + hs);
    }
    m_out << "boxes: " << numbers.size() << " (seed " << seed << ")\n";
    report(lookupAdapter, lookupSqlite);
    report(historyAdapter, historySqlite);
    report(readingAdapter, readingSqlite);
    printPlans();
}

void BoxQueryBench::report(const LatencySample &adapter, const LatencySample &sqlite)
{
    m_out.flush();
    const BaselineComparison comparison(sqlite, 44, QStringLiteral("us"));
    comparison.printBaseline(QStringLiteral("  ") + sqlite.name() + QStringLiteral(" (baseline)"));
    comparison.print(QStringLiteral("  ") + adapter.name(), adapter);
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
