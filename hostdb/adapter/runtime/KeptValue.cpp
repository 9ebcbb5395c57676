#include "hostdb/adapter/runtime/KeptValue.h"

#include <sqlite3.h>

namespace hostdb::runtime {

void KeptValue::keep(sqlite3_value *value)
{
    sqlite3_value_free(m_value);
    m_value = sqlite3_value_dup(value);
}

void KeptValue::resultAndFree(sqlite3_context *context)
{
    if (!m_value) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_value(context, m_value);
    sqlite3_value_free(m_value);
}

} // namespace hostdb::runtime
