#pragma once

#include "hostdb/adapter/model/ColumnType.h"

#include <QVariant>

namespace hostdb {

// A value read from SQLite as the Oracle column type gives it: Text as QString, Number as
// qlonglong when integral, double when it has at most 15 significant digits, else the decimal's
// text (".3333333333333333333333333333333333"), Date as QDateTime; NULL as a null QVariant.
class ResultValue
{
public:
    static QVariant typed(const QVariant &raw, ColumnType type);
    // 'YYYY-MM-DD HH:MM:SS' or 'YYYY-MM-DD'; invalid otherwise.
    static QDateTime parseDate(const QString &text);
};

} // namespace hostdb
