#pragma once

#include <QDateTime>

#include <functional>
#include <optional>

struct sqlite3;

namespace hostdb {

// The stand-in server's date and time: the workstation's clock moved by an offset in seconds,
// the database file's once a session set one, else the setting standin/clockOffset.
class StandInClock
{
public:
    StandInClock(sqlite3 *db, qint64 settingOffset);

    QDateTime now() const;
    qint64 offsetSeconds() const;
    // nullopt gives the file back the setting's offset.
    void setOffset(std::optional<qint64> seconds);
    // A hundred years either way, so every date the server gives stays within Oracle's range.
    static bool acceptsOffset(qint64 seconds);

    // Gives a file made before the server had a clock of its own the table that holds it.
    static void prepareFile(sqlite3 *db);
    // standin/clockOffset, 0 when unset; throws std::runtime_error naming the setting when it is
    // not a whole number of seconds within range.
    static qint64 settingOffset();
    // The workstation clock the offset moves, for tests that hold both clocks still; an empty one
    // brings back the real clock. The process's own clock is never touched.
    static void setWorkstationClock(std::function<QDateTime()> clock);

private:
    sqlite3 *m_db;
    qint64 m_settingOffset;
};

} // namespace hostdb
