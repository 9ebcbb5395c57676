#include "labels/MargemRelogio.h"

#include <QTest>

class MargemRelogioTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clocksUpToThreeHoursApartAreAccepted_data();
    void clocksUpToThreeHoursApartAreAccepted();
    void anInvalidClockIsNeverAccepted();
};

void MargemRelogioTest::clocksUpToThreeHoursApartAreAccepted_data()
{
    QTest::addColumn<qint64>("localMenosServidorMs");
    QTest::addColumn<bool>("aceito");

    constexpr qint64 tresHoras = 3LL * 60 * 60 * 1000;
    QTest::newRow("same time") << 0LL << true;
    QTest::newRow("local 3 hours ahead") << tresHoras << true;
    QTest::newRow("local 3 hours and 1 s ahead") << tresHoras + 1000 << false;
    QTest::newRow("local 3 hours and 1 ms ahead") << tresHoras + 1 << false;
    QTest::newRow("server 3 hours ahead") << -tresHoras << true;
    QTest::newRow("server 3 hours and 1 s ahead") << -tresHoras - 1000 << false;
    QTest::newRow("a day apart") << 8 * tresHoras << false;
}

void MargemRelogioTest::clocksUpToThreeHoursApartAreAccepted()
{
    QFETCH(qint64, localMenosServidorMs);
    QFETCH(bool, aceito);

    // Across midnight, so the day count takes part and not only the time of day.
    const QDateTime servidor(QDate(2026, 12, 19), QTime(22, 30, 0));
    QCOMPARE(RelogioLocalAceito(servidor, servidor.addMSecs(localMenosServidorMs)), aceito);
}

void MargemRelogioTest::anInvalidClockIsNeverAccepted()
{
    const QDateTime agora(QDate(2026, 12, 19), QTime(10, 0, 0));
    QVERIFY(!RelogioLocalAceito(QDateTime(), agora));
    QVERIFY(!RelogioLocalAceito(agora, QDateTime()));
}

QTEST_GUILESS_MAIN(MargemRelogioTest)
#include "tst_margemrelogio.moc"
