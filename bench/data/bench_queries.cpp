// Reading rows through the data-access layer, next to reading the same rows with the stand-in's
// own statement (the baseline, measured in the same run): a query walked row by row, the grid
// model fetching in batches, and the session-table hand-over. Prints medians, p99 and their
// ratios. After an untimed run of each, the three take turns going first.
#include "bench/common/BaselineComparison.h"
#include "bench/common/LatencyTimer.h"
#include "bench/common/StandInDatabase.h"
#include "data/U_KORVA.h"
#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/Credentials.h"
#include "hostdb/standin/StandInSession.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int rowCount = 50000;
constexpr int repetitions = 31;
const QString selectAll =
    u"select name, n_value, c_value from korva.korva_session order by n_value"_s;

void writeRows(hostdb::DatabaseWriter &writer, int count)
{
    for (int i = 1; i <= count; ++i)
        writer.insert(u"KORVA.KORVA_SESSION"_s, {{u"NAME"_s, u"HOST PARAMETER %1"_s.arg(i)},
                                                 {u"N_VALUE"_s, i},
                                                 {u"C_VALUE"_s, u"value %1"_s.arg(i)}});
}

qint64 baseline(hostdb::StandInSession &session)
{
    hostdb::StandInStatement statement(session, selectAll);
    statement.execute();
    qint64 length = 0;
    while (statement.next())
        length += statement.value(0).toString().size() + statement.value(2).toString().size() +
                  qint64(statement.value(1).toDouble());
    return length;
}

qint64 walkQuery()
{
    korva::db::Query query;
    query.setDatabaseName(StandInDatabase::alias());
    query.setSql(selectAll);
    query.open();
    qint64 length = 0;
    korva::db::Field &name = query.fieldByName(u"NAME"_s);
    korva::db::Field &position = query.fieldByName(u"N_VALUE"_s);
    korva::db::Field &value = query.fieldByName(u"C_VALUE"_s);
    for (; !query.eof(); query.next())
        length += name.asString().size() + value.asString().size() + qint64(position.asFloat());
    return length;
}

qint64 fillModel()
{
    korva::db::Query query;
    query.setDatabaseName(StandInDatabase::alias());
    query.setSql(selectAll);
    korva::db::DataSource source(nullptr, &query);
    korva::db::QueryTableModel model;
    model.setDataSource(&source);
    query.open();
    while (model.canFetchMore({}))
        model.fetchMore({});
    return model.rowCount();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bench.db"_s);
    const hostdb::Credentials credentials = hostdb::Credentials::random();
    {
        auto writer = hostdb::Fixture::createEmpty(path, credentials);
        writeRows(*writer, rowCount);
        writer->finish();
    }
    auto session = hostdb::StandInSession::open(path, credentials.user, credentials.password);
    const StandInDatabase database(path, credentials);

    const std::vector<LatencyTimer::IndexedWork> works = {
        [&](int) { baseline(*session); }, [](int) { walkQuery(); }, [](int) { fillModel(); }};
    LatencyTimer::warm(1, works);
    const std::vector<LatencySample> samples = LatencyTimer::interleaved(repetitions, works);
    std::printf("%d rows, median and p99 of %d runs, after an untimed one, taking turns\n",
                rowCount, repetitions);
    const BaselineComparison comparison(samples[0], 44);
    comparison.printBaseline(u"stand-in statement, row by row (baseline)"_s);
    comparison.print(u"query, current row walked"_s, samples[1]);
    comparison.print(u"grid model, fetched in batches"_s, samples[2]);

    // The hand-over of 20 parameters among the other rows, written anew before each reading.
    auto writeHandOver = [&] {
        korva::db::Query insert;
        insert.setDatabaseName(StandInDatabase::alias());
        insert.setSql(u"insert into korva.korva_session (name, n_value, c_value) values "
                      "(:n, :p, :v)"_s);
        for (int i = 1; i <= 20; ++i) {
            insert.paramByName(u"n"_s).setAsString(u"*BDE*P%1"_s.arg(i));
            insert.paramByName(u"p"_s).setAsInteger(rowCount + i);
            insert.paramByName(u"v"_s).setAsString(u"v"_s);
            insert.execute();
        }
    };
    LatencySample handOvers;
    for (int i = 0; i < repetitions; ++i) {
        writeHandOver();
        handOvers.add(LatencyTimer::millisecondsOf([] { GetParametrosBDE(); }));
    }
    comparison.print(u"GetParametrosBDE, 20 rows among the others"_s, handOvers);
    return 0;
}
