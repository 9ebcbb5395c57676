#pragma once

#include "hostdb/adapter/values/OracleNumber.h"

#include <optional>

struct sqlite3_value;

namespace hostdb::runtime {

// The running count, sum and sum of squares of VARIANCE and STDDEV, as decimals. SQLite hands
// it over zeroed: no values yet.
class SquaresTotal
{
public:
    // A non-null value joins or leaves; throws ORA-01722 for a text that is no number.
    void join(sqlite3_value *value);
    void leave(sqlite3_value *value);

    // Empty without values, and for one value unless `zeroForOne` (VARIANCE is 0 there, VAR_SAMP
    // NULL); of the sample, or of the population.
    std::optional<OracleNumber> variance(bool population, bool zeroForOne) const;

private:
    void change(sqlite3_value *value, int by);

    qint64 m_count;
    OracleNumber m_sum;
    OracleNumber m_squares;
};

} // namespace hostdb::runtime
