#include "StandInTestSupport.h"

#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/Accounts.h"
#include "hostdb/standin/StandInClock.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/sqltext/OracleError.h"

#include <QTest>

using namespace standin::test;
using namespace Qt::StringLiterals;

namespace {

const QString offsetVariable = u"KORVA_STANDIN_CLOCKOFFSET"_s;
const QString roleUser = u"OPERADOR"_s;
const QString roleUserPassword = u"operador-senha-de-teste"_s;
// Across midnight and the year's end, so the date moves with the time of day.
const QDateTime workstationNow(QDate(2026, 12, 31), QTime(22, 30, 15));

void setOffset(hostdb::StandInSession &session, const QVariant &seconds)
{
    hostdb::StandInStatement statement(session,
                                       u"BEGIN KORVA.PKG_STANDIN.SET_CLOCK_OFFSET(:s); END;"_s);
    statement.bind(u"s"_s, seconds);
    statement.execute();
}

QString sysdate(hostdb::StandInSession &session)
{
    return oracleRows(session, u"SELECT SYSDATE \"Data\" FROM DUAL"_s).value(0).value(0);
}

QString shifted(qint64 seconds)
{
    return workstationNow.addSecs(seconds).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return u"no error"_s;
}

} // namespace

class ClockTest : public QObject
{
    Q_OBJECT

private:
    TempDatabase m_db;

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv(qPrintable(offsetVariable));
        auto writer = hostdb::Fixture::createEmpty(m_db.path(), m_db.credentials());
        hostdb::Accounts(writer->handle()).addUser(roleUser, roleUserPassword, true);
        writer->finish();
        hostdb::StandInClock::setWorkstationClock([] { return workstationNow; });
    }

    void cleanup()
    {
        qunsetenv(qPrintable(offsetVariable));
        setOffset(*m_db.open(), {});
    }

    void cleanupTestCase() { hostdb::StandInClock::setWorkstationClock({}); }

    void withoutAnOffsetTheServerHasTheWorkstationsTime()
    {
        QCOMPARE(sysdate(*m_db.open()), shifted(0));
    }

    void everySessionOfTheFileFollowsTheStoredOffset_data()
    {
        QTest::addColumn<QVariant>("seconds");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("3 hours ahead") << QVariant(10800) << 10800LL;
        QTest::newRow("3 hours and 1 s behind") << QVariant(-10801) << -10801LL;
        QTest::newRow("40 days behind") << QVariant(-40 * 86400) << -40LL * 86400;
        QTest::newRow("as text") << QVariant(u"5400"_s) << 5400LL;
    }

    void everySessionOfTheFileFollowsTheStoredOffset()
    {
        QFETCH(QVariant, seconds);
        QFETCH(qint64, expected);
        const auto setter = m_db.open();
        const auto other = m_db.open();

        setOffset(*setter, seconds);

        QCOMPARE(sysdate(*other), shifted(expected));
        QCOMPARE(sysdate(*m_db.open()), shifted(expected));
        QCOMPARE(
            oracleRows(*other, u"SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') T, "
                               u"TRUNC(SYSDATE) D FROM DUAL"_s),
            (QList<QStringList>{
                {workstationNow.addSecs(expected).toString(u"dd/MM/yyyy HH:mm:ss"_s),
                 workstationNow.addSecs(expected).date().toString(u"yyyy-MM-dd 00:00:00"_s)}}));
    }

    void theSettingGivesTheOffsetUntilAStoredOneReplacesIt()
    {
        qputenv(qPrintable(offsetVariable), " -3600 ");
        const auto session = m_db.open();
        QCOMPARE(sysdate(*session), shifted(-3600));

        setOffset(*session, 60);
        QCOMPARE(sysdate(*session), shifted(60));

        setOffset(*session, {});
        QCOMPARE(sysdate(*session), shifted(-3600));
    }

    void anUnusableSettingStopsTheLoginWithAClearMessage_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::newRow("word") << QByteArray("three hours");
        QTest::newRow("fraction") << QByteArray("10800.5");
        QTest::newRow("beyond a hundred years") << QByteArray("4000000000");
    }

    void anUnusableSettingStopsTheLoginWithAClearMessage()
    {
        QFETCH(QByteArray, setting);
        qputenv(qPrintable(offsetVariable), setting);
        const QString error = errorOf([this] { m_db.open(); });
        QVERIFY2(error.contains(u"standin/clockOffset"_s) && error.contains(offsetVariable) &&
                     error.contains(QString::fromLatin1(setting)),
                 qPrintable(error));
    }

    void anUnusableOffsetIsRefusedAndTheClockKept_data()
    {
        QTest::addColumn<QVariant>("seconds");
        QTest::newRow("word") << QVariant(u"tres horas"_s);
        QTest::newRow("fraction") << QVariant(1.5);
        QTest::newRow("beyond a hundred years") << QVariant(4.0e9);
    }

    void anUnusableOffsetIsRefusedAndTheClockKept()
    {
        QFETCH(QVariant, seconds);
        const auto session = m_db.open();
        setOffset(*session, 120);

        const QString error = errorOf([&] { setOffset(*session, seconds); });

        QVERIFY2(error.startsWith(u"ORA-06502"_s), qPrintable(error));
        QCOMPARE(sysdate(*session), shifted(120));
    }

    void aUserWithoutDirectPrivilegesCannotMoveTheClock()
    {
        const auto user = hostdb::StandInSession::open(m_db.path(), roleUser, roleUserPassword);
        const QString error = errorOf([&] { setOffset(*user, 10800); });
        QVERIFY2(error.startsWith(u"ORA-01031"_s), qPrintable(error));
        QCOMPARE(sysdate(*user), shifted(0));
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_clock.moc"
