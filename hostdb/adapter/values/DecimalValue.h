#pragma once

#include "hostdb/adapter/values/OracleNumber.h"

#include <QByteArray>

struct sqlite3_value;
struct sqlite3_context;

namespace hostdb {

// How a NUMBER is kept in SQLite: INTEGER when integral and within 64 bits, REAL when it has
// at most 15 significant digits (the double's shortest text is the exact value), else TEXT.
class DecimalValue
{
public:
    // Throws ORA-01722 for a text that is not a number.
    static OracleNumber read(sqlite3_value *value);
    static void result(sqlite3_context *context, const OracleNumber &number);
    // A number kept as TEXT: more significant digits than a REAL holds.
    static bool isWide(sqlite3_value *value);
    // Bytes that sort as the numbers do, whatever their digits: sign, then for a positive
    // number its exponent and digits, for a negative one their complements.
    static QByteArray sortKey(const OracleNumber &number);
};

} // namespace hostdb
