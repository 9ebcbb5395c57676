#pragma once

#include <QString>
#include <stdexcept>

namespace hostdb {

// A failure reported as an Oracle server reports it: "ORA-00942: table or view does not exist".
class OracleError : public std::runtime_error
{
public:
    OracleError(int code, const QString &text);

    int code() const { return m_code; }
    // The whole message, "ORA-nnnnn: text".
    QString message() const;
    // The error as an anonymous block passes it to its caller, Oracle's trace line after it:
    // "ORA-nnnnn: text\nORA-06512: at line N".
    OracleError atLine(int line) const;

private:
    int m_code;
};

} // namespace hostdb
