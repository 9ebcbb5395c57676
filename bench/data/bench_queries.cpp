// Reading rows through the data-access layer, next to reading the same rows with the stand-in's
// own statement (the baseline, measured in the same run): a query walked row by row, the grid
// model fetching in batches, and the session-table hand-over. Prints medians and their ratios.
#include "data/U_KORVA.h"
#include "hostdb/standin/Credentials.h"
#include "hostdb/standin/DatabaseWriter.h"
#include "hostdb/standin/Fixture.h"
#include "hostdb/standin/StandInSession.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int rowCount = 50000;
constexpr int repetitions = 9;
const QString selectAll =
    u"select name, n_value, c_value from korva.korva_session order by n_value"_s;

double medianMs(int calls, const std::function<void()> &call)
{
    std::vector<double> times;
    for (int i = 0; i < calls; ++i) {
        const Clock::time_point start = Clock::now();
        call();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + calls / 2, times.end());
    return times[std::size_t(calls / 2)];
}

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
    query.setDatabaseName(u"Data_Base"_s);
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
    query.setDatabaseName(u"Data_Base"_s);
    query.setSql(selectAll);
    korva::db::DataSource source(nullptr, &query);
    korva::db::QueryTableModel model;
    model.setDataSource(&source);
    query.open();
    while (model.canFetchMore({}))
        model.fetchMore({});
    return model.rowCount();
}

void report(const char *what, double ms, double baselineMs)
{
    std::printf("%-44s %9.2f ms  %6.2fx baseline\n", what, ms, ms / baselineMs);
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
    korva::db::Database database;
    database.setAlias(u"Data_Base"_s);
    database.setParams({u"SERVER NAME="_s + path, u"USER NAME="_s + credentials.user,
                        u"PASSWORD="_s + credentials.password});
    database.open();

    std::printf("%d rows, median of %d runs\n", rowCount, repetitions);
    const double base = medianMs(repetitions, [&] { baseline(*session); });
    report("stand-in statement, row by row (baseline)", base, base);
    report("query, current row walked", medianMs(repetitions, walkQuery), base);
    report("grid model, fetched in batches", medianMs(repetitions, fillModel), base);

    // The hand-over of 20 parameters among the other rows, written anew before each reading.
    auto writeHandOver = [&] {
        korva::db::Query insert;
        insert.setDatabaseName(u"Data_Base"_s);
        insert.setSql(u"insert into korva.korva_session (name, n_value, c_value) values "
                      "(:n, :p, :v)"_s);
        for (int i = 1; i <= 20; ++i) {
            insert.paramByName(u"n"_s).setAsString(u"*BDE*P%1"_s.arg(i));
            insert.paramByName(u"p"_s).setAsInteger(rowCount + i);
            insert.paramByName(u"v"_s).setAsString(u"v"_s);
            insert.execute();
        }
    };
    std::vector<double> handOvers;
    for (int i = 0; i < repetitions; ++i) {
        writeHandOver();
        handOvers.push_back(medianMs(1, [] { GetParametrosBDE(); }));
    }
    std::nth_element(handOvers.begin(), handOvers.begin() + repetitions / 2, handOvers.end());
    report("GetParametrosBDE, 20 rows among the others", handOvers[repetitions / 2], base);
    return 0;
}
