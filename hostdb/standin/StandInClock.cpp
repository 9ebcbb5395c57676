#include "hostdb/standin/StandInClock.h"

#include "hostdb/standin/SqliteStatement.h"
#include "platform/settings/Settings.h"

#include <stdexcept>

namespace hostdb {

namespace {

const QString settingKey = QStringLiteral("standin/clockOffset");

constexpr qint64 offsetLimitSeconds = 100LL * 366 * 24 * 60 * 60;

std::function<QDateTime()> &workstationClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

StandInClock::StandInClock(sqlite3 *db, qint64 settingOffset)
    : m_db(db), m_settingOffset(settingOffset)
{
}

QDateTime StandInClock::now() const
{
    const QDateTime workstation =
        workstationClock() ? workstationClock()() : QDateTime::currentDateTime();
    return workstation.addSecs(offsetSeconds());
}

qint64 StandInClock::offsetSeconds() const
{
    SqliteStatement stored(m_db, QStringLiteral("SELECT OFFSET_SECONDS FROM standin__clock"));
    return stored.step() ? stored.integer(0) : m_settingOffset;
}

void StandInClock::setOffset(std::optional<qint64> seconds)
{
    if (!seconds) {
        SqliteStatement(m_db, QStringLiteral("DELETE FROM standin__clock")).run();
        return;
    }
    SqliteStatement store(m_db, QStringLiteral("INSERT OR REPLACE INTO standin__clock (ONE, "
                                               "OFFSET_SECONDS) VALUES (1, ?)"));
    store.bind(1, *seconds);
    store.run();
}

bool StandInClock::acceptsOffset(qint64 seconds)
{
    return seconds >= -offsetLimitSeconds && seconds <= offsetLimitSeconds;
}

void StandInClock::prepareFile(sqlite3 *db)
{
    SqliteStatement present(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                               "AND name = 'standin__clock'"));
    if (present.step())
        return;
    // At most one row: no row means the setting's offset.
    SqliteStatement::execScript(db, QStringLiteral("CREATE TABLE IF NOT EXISTS standin__clock ("
                                                   "ONE NUMBER PRIMARY KEY DEFAULT 1 CHECK (ONE = "
                                                   "1), OFFSET_SECONDS NUMBER NOT NULL)"));
}

qint64 StandInClock::settingOffset()
{
    const QString text = korva::Settings::text(settingKey).trimmed();
    if (text.isEmpty())
        return 0;
    bool whole = false;
    const qint64 seconds = text.toLongLong(&whole);
    if (!whole || !acceptsOffset(seconds))
        throw std::runtime_error(
            QStringLiteral("the setting %1 (variable %2) must be a whole number of seconds "
                           "between -%3 and %3, not \"%4\"")
                .arg(settingKey, korva::Settings::environmentName(settingKey))
                .arg(offsetLimitSeconds)
                .arg(text)
                .toStdString());
    return seconds;
}

void StandInClock::setWorkstationClock(std::function<QDateTime()> clock)
{
    workstationClock() = std::move(clock);
}

} // namespace hostdb
