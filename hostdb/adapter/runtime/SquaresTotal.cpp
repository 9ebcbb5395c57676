#include "hostdb/adapter/runtime/SquaresTotal.h"

#include "hostdb/adapter/values/DecimalValue.h"

namespace hostdb::runtime {

void SquaresTotal::join(sqlite3_value *value)
{
    change(value, 1);
}

void SquaresTotal::leave(sqlite3_value *value)
{
    change(value, -1);
}

void SquaresTotal::change(sqlite3_value *value, int by)
{
    const OracleNumber number = DecimalValue::read(value);
    if (m_count == 0) {
        m_sum = OracleNumber(qint64(0));
        m_squares = OracleNumber(qint64(0));
    }
    m_count += by;
    if (by > 0) {
        m_sum = m_sum + number;
        m_squares = m_squares + number * number;
    } else {
        m_sum = m_sum - number;
        m_squares = m_squares - number * number;
    }
}

std::optional<OracleNumber> SquaresTotal::variance(bool population, bool zeroForOne) const
{
    if (m_count <= 0 || (m_count == 1 && !zeroForOne))
        return std::nullopt;
    const OracleNumber count(m_count);
    if (m_count == 1 && !population)
        return OracleNumber(qint64(0));
    // (n * sum of squares - sum * sum) / (n * (n - 1)): one division, exact for whole numbers.
    const OracleNumber spread = count * m_squares - m_sum * m_sum;
    const OracleNumber divisor = count * (population ? count : OracleNumber(m_count - 1));
    // Rounding of the sums may leave a spread a hair below zero.
    return spread.sign() < 0 ? OracleNumber(qint64(0)) : spread / divisor;
}

} // namespace hostdb::runtime
