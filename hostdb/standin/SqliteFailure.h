#pragma once

#include <stdexcept>

namespace hostdb {

// A failure of SQLite itself, with its message and its extended result code.
class SqliteFailure : public std::runtime_error
{
public:
    SqliteFailure(int code, const char *message) : std::runtime_error(message), m_code(code) {}

    int code() const { return m_code; }

private:
    int m_code;
};

} // namespace hostdb
