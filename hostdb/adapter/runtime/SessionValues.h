#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace hostdb {

// The server's date and time, as SYSDATE reads it.
using ServerClock = std::function<QDateTime()>;

// The session's NLS_DATE_LANGUAGE (or NLS_LANGUAGE), which names months and days in dates.
using SessionLanguage = std::function<QString()>;

} // namespace hostdb
