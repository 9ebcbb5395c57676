#include "platform/db/Database.h"
#include "platform/db/DayCount.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/localtime/LocalDateTime.h"
#include "tests/platform/db/StandInFile.h"

#include <QTest>
#include <QTimeZone>
#include <memory>

using namespace Qt::StringLiterals;
using namespace korva::db;
using korva::LocalDateTime;

// Dates of the days that started and ended summer time in the plants' zone (this test runs in
// America/Sao_Paulo): 4 November 2018 had no midnight, 16 February 2019 had 23:00 to 23:59 twice.
// A database date has no zone, so each one comes back as it was stored.
class SummerTimeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dayCountsKeepTheWallClock_data();
    void dayCountsKeepTheWallClock();
    void typedDateIsRead_data();
    void typedDateIsRead();
    void boundDateIsReadBackAsStored_data();
    void boundDateIsReadBackAsStored();
    void dateOnlyParameterKeepsItsDay_data();
    void dateOnlyParameterKeepsItsDay();

private:
    std::unique_ptr<Query> query(const QString &text) const;

    std::unique_ptr<korva::test::StandInFile> m_file;
    std::unique_ptr<Database> m_db;
};

void SummerTimeTest::initTestCase()
{
    QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("America/Sao_Paulo"));
    FormatSettings::global().shortDateFormat = u"dd/mm/yyyy"_s;
    FormatSettings::global().longTimeFormat = u"hh:nn:ss"_s;
}

void SummerTimeTest::init()
{
    m_file = std::make_unique<korva::test::StandInFile>();
    m_db = std::make_unique<Database>();
    m_db->setAlias(u"Data_Base"_s);
    m_db->setParams(m_file->connectionParams());
}

void SummerTimeTest::cleanup()
{
    m_db.reset();
    m_file.reset();
}

std::unique_ptr<Query> SummerTimeTest::query(const QString &text) const
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(u"Data_Base"_s);
    q->setSql(text);
    return q;
}

namespace {

void addWallClocks()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("text");

    QTest::newRow("last midnight before summer time")
        << QDate(2018, 11, 3) << QTime(0, 0) << 43407.0 << u"03/11/2018"_s;
    QTest::newRow("midnight of a day without one")
        << QDate(2018, 11, 4) << QTime(0, 0) << 43408.0 << u"04/11/2018"_s;
    QTest::newRow("half past the skipped midnight")
        << QDate(2018, 11, 4) << QTime(0, 30) << 43408.0 + 1.0 / 48 << u"04/11/2018 00:30:00"_s;
    QTest::newRow("noon of the 23-hour day")
        << QDate(2018, 11, 4) << QTime(12, 0) << 43408.5 << u"04/11/2018 12:00:00"_s;
    QTest::newRow("in the hour shown twice")
        << QDate(2019, 2, 16) << QTime(23, 30) << 43512.0 + 47.0 / 48 << u"16/02/2019 23:30:00"_s;
    QTest::newRow("first midnight after summer time")
        << QDate(2019, 2, 17) << QTime(0, 0) << 43513.0 << u"17/02/2019"_s;
}

} // namespace

void SummerTimeTest::dayCountsKeepTheWallClock_data()
{
    addWallClocks();
}

void SummerTimeTest::dayCountsKeepTheWallClock()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(double, days);
    QCOMPARE(toDayCount(LocalDateTime::of(date, time)), days);
    const QDateTime back = fromDayCount(days);
    QCOMPARE(back.date(), date);
    QCOMPARE(back.time(), time);
}

void SummerTimeTest::typedDateIsRead_data()
{
    addWallClocks();
}

// What an operator types into a date parameter: the short date format, the time when not midnight.
void SummerTimeTest::typedDateIsRead()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, text);
    const std::optional<QDateTime> read = format::textToDateTime(text, FormatSettings::global());
    QVERIFY2(read && read->isValid(), qPrintable(text));
    QCOMPARE(read->date(), date);
    QCOMPARE(read->time(), time);
}

void SummerTimeTest::boundDateIsReadBackAsStored_data()
{
    addWallClocks();
}

void SummerTimeTest::boundDateIsReadBackAsStored()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(double, days);
    QFETCH(QString, text);
    auto insert = query(u"insert into korva_fis.inconsistencia_contabilizacao "
                        "(id_inconsistencia, chave, data) values (1, 'A', :data)"_s);
    insert->paramByName(u"data"_s).setAsDateTime(LocalDateTime::of(date, time));
    insert->execute();

    auto read = query(u"select data, to_char(data, 'DD/MM/YYYY HH24:MI:SS') texto, "
                      "to_char(data + 1, 'DD/MM/YYYY HH24:MI:SS') seguinte "
                      "from korva_fis.inconsistencia_contabilizacao where data = :data"_s);
    read->paramByName(u"data"_s).setAsDateTime(LocalDateTime::of(date, time));
    read->open();

    QVERIFY2(!read->eof(), "the date bound for the search finds the date bound for the insert");
    const QString stored = date.toString(u"dd/MM/yyyy"_s) + u' ' + time.toString(u"HH:mm:ss"_s);
    QCOMPARE(read->fieldByName(u"TEXTO"_s).asString(), stored);
    QCOMPARE(read->fieldByName(u"SEGUINTE"_s).asString(),
             date.addDays(1).toString(u"dd/MM/yyyy"_s) + u' ' + time.toString(u"HH:mm:ss"_s));
    const Field &field = read->fieldByName(u"DATA"_s);
    QCOMPARE(field.asDateTime().date(), date);
    QCOMPARE(field.asDateTime().time(), time);
    QCOMPARE(field.asFloat(), days);
    QCOMPARE(field.asString(), text);
    QCOMPARE(field.displayText(), text);
}

void SummerTimeTest::dateOnlyParameterKeepsItsDay_data()
{
    QTest::addColumn<bool>("asDate");
    QTest::newRow("a date-time's day") << true;
    QTest::newRow("a day") << false;
}

void SummerTimeTest::dateOnlyParameterKeepsItsDay()
{
    QFETCH(bool, asDate);
    auto block = query(u"BEGIN :texto := TO_CHAR(:dia, 'DD/MM/YYYY HH24:MI:SS'); END;"_s);
    Param &day = block->paramByName(u"dia"_s);
    if (asDate)
        day.setAsDate(LocalDateTime::of(QDate(2018, 11, 4), QTime(15, 0)));
    else
        day.setValue(QDate(2018, 11, 4));
    block->paramByName(u"texto"_s).setDirection(ParamDirection::Output);
    block->execute();
    QCOMPARE(block->paramByName(u"texto"_s).asString(), u"04/11/2018 00:00:00"_s);
}

QTEST_GUILESS_MAIN(SummerTimeTest)
#include "tst_summertime.moc"
