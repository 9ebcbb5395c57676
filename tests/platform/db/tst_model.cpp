/*
 * Checks that a table model and a data source keep in step with a query while it opens, moves,
 * fetches and closes. Before each test init builds a Database, a Query that finds it by alias, and
 * a DataSource on that query; each model test then attaches a model of its own to the source.
 * Fetched rows are shared: whether the model asks for a batch or the query moves forward, the
 * model's row count grows. The rows come from one file, built once, which the tests only read.
 */
#include "hostdb/generator/DatabaseWriter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "tests/platform/db/StandInFile.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using namespace korva::db;

namespace {

// Well above the batch sizes of 10 and 100 used below, so that reading everything takes many
// rounds.
constexpr int rowCount = 1000;

// N_VALUE rises with the row number, so ordering by it gives the rows back in order of insertion.
// Row 2 holds 2 * 1000.5 = 2001, and even rows have a null C_VALUE.
void manyRows(hostdb::DatabaseWriter &writer)
{
    for (int i = 1; i <= rowCount; ++i)
        writer.insert(u"KORVA.KORVA_SESSION"_s,
                      {{u"NAME"_s, u"ROW %1"_s.arg(i, 4, 10, QChar(u'0'))},
                       {u"N_VALUE"_s, i * 1000.5},
                       {u"C_VALUE"_s, i % 2 ? QVariant(u"odd"_s) : QVariant()}});
}

} // namespace

class ModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fetchesInBatchesAsTheViewAsks();
    void showsDisplayTextAndValues();
    void chosenColumnsWithCaptions();
    void resetsWhenTheQueryReopensOrCloses();
    void rowsFetchedByNavigationAppear();
    void askingWhileTheModelChangesIsNotLost_data();
    void askingWhileTheModelChangesIsNotLost();
    void dataSourceFollowsTheCurrentRow();

private:
    // Members are destroyed in reverse order, so the source goes first and the file last, the same
    // order of dependence that cleanup follows.
    std::unique_ptr<korva::test::StandInFile> m_file;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<DataSource> m_source;
    FormatSettings m_savedSettings;
};

void ModelTest::initTestCase()
{
    m_file = std::make_unique<korva::test::StandInFile>(manyRows);
}

void ModelTest::init()
{
    // The settings are global to the process, so they are copied before being changed and put back
    // in cleanup.
    m_savedSettings = FormatSettings::global();
    FormatSettings::global().decimalSeparator = u',';
    FormatSettings::global().thousandSeparator = u'.';
    m_db = std::make_unique<Database>();
    m_db->setAlias(u"Data_Base"_s);
    m_db->setParams(m_file->connectionParams());
    m_query = std::make_unique<Query>();
    m_query->setDatabaseName(u"Data_Base"_s);
    m_query->setSql(u"select name, n_value, c_value from korva.korva_session order by n_value"_s);
    m_source = std::make_unique<DataSource>(nullptr, m_query.get());
}

void ModelTest::cleanup()
{
    // Users go before what they use: the source points at the query, and the query works through
    // the database.
    m_source.reset();
    m_query.reset();
    m_db.reset();
    FormatSettings::global() = m_savedSettings;
}

void ModelTest::fetchesInBatchesAsTheViewAsks()
{
    QueryTableModel model;
    // The tester listens to the model's signals and checks its consistency at each change; in this
    // mode a violation counts as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setBatchSize(100);
    model.setDataSource(m_source.get());
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.canFetchMore({}));
    m_query->open();
    QCOMPARE(model.columnCount(), 3);
    // Opening reads one row ahead of any request. That row adds to the first batch, which is why
    // 101 rows follow and not 100.
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(model.canFetchMore({}));
    model.fetchMore({});
    QCOMPARE(model.rowCount(), 101);
    QCOMPARE(m_query->fetchedRowCount(), 101);
    // Nine batches reach 901 rows; the tenth finds only 99 and ends the result.
    while (model.canFetchMore({}))
        model.fetchMore({});
    QCOMPARE(model.rowCount(), rowCount);
    QVERIFY(m_query->allRowsFetched());
    // Fetching for the model must not move the query's current row.
    QCOMPARE(m_query->recordNumber(), 0);
}

void ModelTest::showsDisplayTextAndValues()
{
    QueryTableModel model;
    model.setDataSource(m_source.get());
    m_query->open();
    // Only row 0 exists after opening, and the checks below need row 1.
    model.fetchMore({});
    m_query->fieldByName(u"N_VALUE"_s).setDisplayFormat(u"##,###,##0.000"_s);
    const QModelIndex weight = model.index(1, 1);
    QCOMPARE(model.data(weight).toString(), u"2.001,000"_s);
    QCOMPARE(model.data(weight, Qt::EditRole).toDouble(), 2001.0);
    QCOMPARE(model.data(weight, Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    // Model row 1 is the second record, whose C_VALUE is null, so it shows as empty text.
    QCOMPARE(model.data(model.index(1, 2)).toString(), QString());
    QCOMPARE(model.data(model.index(0, 2)).toString(), u"odd"_s);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"NAME"_s);
    QCOMPARE(model.flags(weight) & Qt::ItemIsEditable, Qt::ItemFlags());
}

void ModelTest::chosenColumnsWithCaptions()
{
    QueryTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Covers three cases: a name in another case still finds its field, an empty caption falls
    // back to the field name, and a name absent from the result keeps its column but yields empty
    // values.
    model.setColumns({{u"c_value"_s, u"Valor"_s}, {u"NAME"_s, {}}, {u"MISSING"_s, u"Nada"_s}});
    model.setDataSource(m_source.get());
    m_query->open();
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Valor"_s);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"NAME"_s);
    QCOMPARE(model.fieldName(0), u"C_VALUE"_s);
    QCOMPARE(model.data(model.index(0, 1)).toString(), u"ROW 0001"_s);
    QCOMPARE(model.data(model.index(0, 2)), QVariant());
}

void ModelTest::resetsWhenTheQueryReopensOrCloses()
{
    QueryTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataSource(m_source.get());
    m_query->open();
    model.fetchMore({});
    // The spy starts after the first open, so it counts just two resets: one for the close and one
    // for the reopening.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    m_query->close();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    // 1000.5 and 2001 are below the limit and 3001.5 is not, which leaves two rows.
    m_query->setSql(u"select name from korva.korva_session where n_value < 3000"_s);
    m_query->open();
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.columnCount(), 1);
    while (model.canFetchMore({}))
        model.fetchMore({});
    QCOMPARE(model.rowCount(), 2);
    Query other;
    // The new query was never opened, so the model must drop its rows although m_query is still
    // open. It is also destroyed while the source points at it, which relies on the source letting
    // go by itself.
    m_source->setDataSet(&other);
    QCOMPARE(model.rowCount(), 0);
}

void ModelTest::rowsFetchedByNavigationAppear()
{
    QueryTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataSource(m_source.get());
    m_query->open();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Each step forward fetches one row and announces it separately: two insertions on top of the
    // opening row.
    m_query->next();
    m_query->next();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.count(), 2);
    m_query->last();
    QCOMPARE(model.rowCount(), rowCount);
    QVERIFY(!model.canFetchMore({}));
}

void ModelTest::askingWhileTheModelChangesIsNotLost_data()
{
    QTest::addColumn<bool>("duringReset");
    QTest::addColumn<int>("rowsAfter");

    // A view asks for more as it lays out the rows it was just given.
    QTest::newRow("asked while the query opens") << true << 1 + 10;
    // Opening gives 1 row and each request 10. Here the outer request and the one made from inside
    // its signal must both be served, giving 21; the row above has a single request, giving 11.
    QTest::newRow("asked while rows come in") << false << 1 + 10 + 10;
}

void ModelTest::askingWhileTheModelChangesIsNotLost()
{
    QFETCH(bool, duringReset);
    QFETCH(int, rowsAfter);

    // No model tester here: it asks for more on every change.
    QueryTableModel model;
    model.setBatchSize(10);
    model.setDataSource(m_source.get());
    bool asked = false;
    const auto askOnce = [&] {
        // The flag is set before fetching, because the fetch can emit rowsInserted and enter this
        // lambda again. Otherwise each batch would ask for the next until the rows ran out.
        if (!std::exchange(asked, true))
            model.fetchMore({});
    };
    // The reset comes from opening the query, so this connection must exist before open; the one
    // for insertions is made afterwards.
    if (duringReset)
        connect(&model, &QAbstractItemModel::modelReset, this, askOnce);
    m_query->open();
    if (!duringReset) {
        connect(&model, &QAbstractItemModel::rowsInserted, this, askOnce);
        model.fetchMore({});
    }
    QVERIFY(asked);
    // A request made in the middle of a change may be served later, so this waits with the event
    // loop running.
    QTRY_COMPARE(model.rowCount(), rowsAfter);
    QCOMPARE(m_query->fetchedRowCount(), rowsAfter);
}

void ModelTest::dataSourceFollowsTheCurrentRow()
{
    QSignalSpy opened(m_source.get(), &DataSource::dataSetOpened);
    QSignalSpy closed(m_source.get(), &DataSource::dataSetClosed);
    QSignalSpy record(m_source.get(), &DataSource::recordChanged);
    QCOMPARE(m_source->displayText(u"NAME"_s), QString());
    m_query->open();
    QVERIFY(m_source->isActive());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(m_source->displayText(u"name"_s), u"ROW 0001"_s);
    m_query->next();
    QCOMPARE(m_source->displayText(u"NAME"_s), u"ROW 0002"_s);
    // Only the difference matters below, not how many signals opening and moving gave.
    const int moves = record.count();
    m_query->fieldByName(u"N_VALUE"_s).setDisplayFormat(u"0.0"_s);
    // A new display format changes what the current row shows, so it is announced like a move to
    // another record.
    QCOMPARE(record.count(), moves + 1);
    QCOMPARE(m_source->displayText(u"N_VALUE"_s), u"2001,0"_s);
    // An unknown field gives empty text here, whereas fieldByName on the query throws.
    QCOMPARE(m_source->displayText(u"NOPE"_s), QString());
    m_query->close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(m_source->displayText(u"NAME"_s), QString());
    // The source outlives its query here and must clear its pointer. The later reset in cleanup
    // then finds an empty pointer and does nothing.
    m_query.reset();
    QCOMPARE(m_source->dataSet(), nullptr);
    QVERIFY(!m_source->isActive());
}

QTEST_GUILESS_MAIN(ModelTest)
#include "tst_model.moc"
