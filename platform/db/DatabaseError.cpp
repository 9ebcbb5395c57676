/*
 * Gives what() the message as UTF-8 and keeps the QString for message().
 */
#include "platform/db/DatabaseError.h"

namespace korva::db {

DatabaseError::DatabaseError(const QString &message, int serverCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_serverCode(serverCode)
{
}

} // namespace korva::db
