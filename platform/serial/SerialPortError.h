#pragma once

#include <QString>

#include <stdexcept>

namespace korva {

// A port that cannot be opened, configured or purged.
class SerialPortError : public std::runtime_error
{
public:
    explicit SerialPortError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace korva
