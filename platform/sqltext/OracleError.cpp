#include "platform/sqltext/OracleError.h"

namespace hostdb {

namespace {

QString formatMessage(int code, const QString &text)
{
    return QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text);
}

} // namespace

OracleError::OracleError(int code, const QString &text)
    : std::runtime_error(formatMessage(code, text).toStdString()), m_code(code)
{
}

QString OracleError::message() const
{
    return QString::fromStdString(what());
}

OracleError OracleError::atLine(int line) const
{
    const QString text = message().mid(formatMessage(m_code, {}).size());
    return OracleError(m_code, text + QStringLiteral("\nORA-06512: at line %1").arg(line));
}

} // namespace hostdb
