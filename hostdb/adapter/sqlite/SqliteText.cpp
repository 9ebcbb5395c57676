#include "hostdb/adapter/sqlite/SqliteText.h"

#include "platform/sqltext/OracleError.h"

namespace hostdb::sql {

QString sqlite_text::quoteIdentifier(const QString &name)
{
    if (name.contains(bindOpen) || name.contains(bindClose) || name.contains(QChar(0)))
        throw OracleError(911, QStringLiteral("invalid character"));
    QString escaped = name;
    escaped.replace(u'"', QLatin1String("\"\""));
    return u'"' + escaped + u'"';
}

QString sqlite_text::quoteLiteral(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\'', QLatin1String("''"));
    escaped.replace(QChar(0), QLatin1String("' || char(0) || '"));
    escaped.replace(bindOpen, QLatin1String("' || char(1) || '"));
    escaped.replace(bindClose, QLatin1String("' || char(2) || '"));
    return u'\'' + escaped + u'\'';
}

QString sqlite_text::variadicCall(const QString &function, const QStringList &arguments)
{
    constexpr qsizetype perCall = 100;
    QString sql = function + u'(' + arguments.mid(0, perCall).join(QLatin1String(", ")) + u')';
    for (qsizetype next = perCall; next < arguments.size(); next += perCall - 1)
        sql = function + u'(' + sql + QLatin1String(", ") +
              arguments.mid(next, perCall - 1).join(QLatin1String(", ")) + u')';
    return sql;
}

void unsupported(const QString &what)
{
    throw OracleError(
        900,
        QStringLiteral("invalid SQL statement: %1 is not supported by the stand-in").arg(what));
}

} // namespace hostdb::sql
