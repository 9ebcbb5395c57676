#pragma once

struct sqlite3_value;
struct sqlite3_context;

namespace hostdb::runtime {

// A copy of one value an aggregate keeps from a row for its result. SQLite hands it over
// zeroed, holding no value; the final step frees the copy.
class KeptValue
{
public:
    bool holdsValue() const { return m_value != nullptr; }
    sqlite3_value *value() const { return m_value; }
    void keep(sqlite3_value *value);
    // The value kept, or NULL; frees the copy.
    void resultAndFree(sqlite3_context *context);

private:
    sqlite3_value *m_value;
};

} // namespace hostdb::runtime
