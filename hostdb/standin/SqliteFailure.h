#pragma once

#include <stdexcept>

namespace hostdb {

// A failure of SQLite itself, with its message and its extended result code.
class SqliteFailure : public std::runtime_error
{
public:
    SqliteFailure(int code, const char *message, int systemErrno = 0)
        : std::runtime_error(message), m_code(code), m_systemErrno(systemErrno)
    {
    }

    int code() const { return m_code; }
    int systemErrno() const { return m_systemErrno; }

private:
    int m_code;
    int m_systemErrno;
};

} // namespace hostdb
