#pragma once

#include <QVariant>

namespace hostdb {

// What a bound value becomes on SQLite: empty text and nulls are NULL, as Oracle takes them;
// integral doubles are integers (so they concatenate as 5, not 5.0); dates are ISO text.
class BindValue
{
public:
    static QVariant forSqlite(const QVariant &value);
};

} // namespace hostdb
