#include "hostdb/adapter/runtime/DecimalTotal.h"

#include "hostdb/adapter/runtime/FunctionArguments.h"
#include "hostdb/adapter/values/DecimalValue.h"

#include <new>
#include <sqlite3.h>

namespace hostdb::runtime {

void DecimalTotal::join(sqlite3_value *value)
{
    change(value, false);
}

void DecimalTotal::leave(sqlite3_value *value)
{
    change(value, true);
}

void DecimalTotal::change(sqlite3_value *value, bool leaving)
{
    m_count += leaving ? -1 : 1;
    qint64 next = 0;
    if (!m_decimal && isInteger(value)) {
        const qint64 integer = sqlite3_value_int64(value);
        const bool overflow = leaving ? __builtin_sub_overflow(m_integerSum, integer, &next)
                                      : __builtin_add_overflow(m_integerSum, integer, &next);
        if (!overflow) {
            m_integerSum = next;
            return;
        }
    }
    if (!m_decimal) {
        // The zeroed bytes SQLite gave hold no number yet.
        new (&m_sum) OracleNumber(m_integerSum);
        m_decimal = true;
    }
    const OracleNumber number = DecimalValue::read(value);
    m_sum = leaving ? m_sum - number : m_sum + number;
}

OracleNumber DecimalTotal::total() const
{
    return m_decimal ? m_sum : OracleNumber(m_integerSum);
}

void DecimalTotal::resultSum(sqlite3_context *context) const
{
    if (!m_decimal)
        sqlite3_result_int64(context, m_integerSum);
    else
        DecimalValue::result(context, m_sum);
}

void DecimalTotal::resultAverage(sqlite3_context *context) const
{
    DecimalValue::result(context, total() / OracleNumber(m_count));
}

} // namespace hostdb::runtime
