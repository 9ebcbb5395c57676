#pragma once

#include <QString>
#include <stdexcept>

namespace korva::db {

// A failure of the data-access layer. Server failures carry the server's own message
// ("ORA-00942: table or view does not exist") and its error code; the layer's own have code 0.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, int serverCode = 0);

    QString message() const { return m_message; }
    int serverCode() const { return m_serverCode; }

private:
    QString m_message;
    int m_serverCode;
};

} // namespace korva::db
