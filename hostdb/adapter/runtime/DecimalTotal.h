#pragma once

#include "hostdb/adapter/values/OracleNumber.h"

struct sqlite3_value;
struct sqlite3_context;

namespace hostdb::runtime {

// The running total of SUM and AVG: 64-bit integers while they last, decimal from the first
// fraction or overflow on. SQLite hands it over zeroed, which is the total of no values.
class DecimalTotal
{
public:
    // A non-null value joins or leaves the total; throws ORA-01722 for a text that is no number.
    void join(sqlite3_value *value);
    void leave(sqlite3_value *value);

    bool hasValues() const { return m_count != 0; }
    void resultSum(sqlite3_context *context) const;
    void resultAverage(sqlite3_context *context) const;

private:
    void change(sqlite3_value *value, bool leaving);
    OracleNumber total() const;

    bool m_decimal;
    qint64 m_integerSum;
    qint64 m_count;
    OracleNumber m_sum; // valid once `m_decimal`
};

} // namespace hostdb::runtime
