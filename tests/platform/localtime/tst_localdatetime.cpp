#include "platform/localtime/LocalDateTime.h"

#include <QTest>

#include <ctime>

using korva::LocalDateTime;

namespace {

// What mktime makes of the wall clock, in milliseconds since the epoch: in a skipped hour, the
// instant at the offset before the change.
qint64 cLibraryInstant(QDate date, QTime time)
{
    std::tm fields{};
    fields.tm_year = date.year() - 1900;
    fields.tm_mon = date.month() - 1;
    fields.tm_mday = date.day();
    fields.tm_hour = time.hour();
    fields.tm_min = time.minute();
    fields.tm_sec = time.second();
    fields.tm_isdst = -1;
    return qint64(std::mktime(&fields)) * 1000;
}

} // namespace

// Each date and time against the C library's own local time for the zone in TZ.
class LocalDateTimeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameInstantAsTheCLibrary_data();
    void sameInstantAsTheCLibrary();
    void keepsTheWallClock();
};

void LocalDateTimeTest::sameInstantAsTheCLibrary_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("repeated");
    const struct
    {
        const char *name;
        QDate date;
        QTime time;
        bool repeated = false;
    } rows[] = {
        {"winter", QDate(2024, 1, 15), QTime(8, 30)},
        {"summer", QDate(2024, 7, 15), QTime(8, 30)},
        {"leap day", QDate(2024, 2, 29), QTime(23, 59, 59)},
        {"midnight", QDate(2023, 12, 31), QTime(0, 0)},
        {"epoch", QDate(1970, 1, 1), QTime(0, 0)},
        {"Lisbon before spring forward", QDate(2023, 3, 26), QTime(0, 59, 59)},
        {"Lisbon skipped hour", QDate(2023, 3, 26), QTime(1, 30)},
        {"Lisbon after spring forward", QDate(2023, 3, 26), QTime(2, 0)},
        {"Lisbon repeated hour", QDate(2023, 10, 29), QTime(1, 30), true},
        {"Lisbon after fall back", QDate(2023, 10, 29), QTime(2, 0)},
        {"Lisbon far future summer", QDate(2091, 8, 1), QTime(12, 0)},
        {"Sao Paulo skipped midnight 2018", QDate(2018, 11, 4), QTime(0, 30)},
        {"Sao Paulo midnight of a day without one", QDate(2018, 11, 4), QTime(0, 0)},
        {"Sao Paulo last skipped second", QDate(2018, 11, 4), QTime(0, 59, 59)},
        {"Sao Paulo first hour of summer time", QDate(2018, 11, 4), QTime(1, 0)},
        {"Sao Paulo summer 2018", QDate(2018, 12, 20), QTime(15, 0)},
        {"Sao Paulo repeated hour 2019", QDate(2019, 2, 16), QTime(23, 30), true},
        {"Sao Paulo after summer time ended", QDate(2019, 11, 10), QTime(12, 0)},
        {"Sao Paulo summer 1990", QDate(1990, 1, 10), QTime(10, 0)},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.date << row.time << row.repeated;
}

void LocalDateTimeTest::sameInstantAsTheCLibrary()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(bool, repeated);
    const QDateTime expected(date, time);
    const QDateTime built = LocalDateTime::of(date, time);
    // Every wall clock is kept, also one the clock skipped.
    QVERIFY(built.isValid());
    QCOMPARE(built.date(), date);
    QCOMPARE(built.time(), time);
    if (!repeated) {
        QCOMPARE(built.toMSecsSinceEpoch(), cLibraryInstant(date, time));
        return;
    }
    if (built.offsetFromUtc() == expected.offsetFromUtc()) {
        QCOMPARE(built.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        return;
    }
    // The hour shown twice may be read either way (the C library's choice depends on its earlier
    // calls); it is one of the two offsets around the change.
    const int before = built.addSecs(-7200).offsetFromUtc();
    const int after = built.addSecs(7200).offsetFromUtc();
    QVERIFY(before != after);
    QVERIFY(built.offsetFromUtc() == before || built.offsetFromUtc() == after);
}

void LocalDateTimeTest::keepsTheWallClock()
{
    const QDateTime built = LocalDateTime::of(QDate(2023, 10, 28), QTime(12, 0));
    QCOMPARE(built.date(), QDate(2023, 10, 28));
    QCOMPARE(built.time(), QTime(12, 0));
    // A day later across a change of offset, the wall clock still reads noon, as local time does.
    QCOMPARE(built.addDays(1), QDateTime(QDate(2023, 10, 29), QTime(12, 0)));
    QCOMPARE(built.addDays(1).time(), QTime(12, 0));
}

QTEST_GUILESS_MAIN(LocalDateTimeTest)
#include "tst_localdatetime.moc"
