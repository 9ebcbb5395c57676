#include "hostdb/adapter/sqlite/SqliteText.h"

#include "platform/sqltext/OracleError.h"

#include <functional>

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

namespace {

// At most `perGroup` groups of consecutive items, each joined by `join`: a tree as shallow as
// the groups allow.
QStringList grouped(const QStringList &items, qsizetype perGroup,
                    const std::function<QString(const QStringList &)> &join)
{
    const qsizetype size = (items.size() + perGroup - 1) / perGroup;
    QStringList groups;
    for (qsizetype at = 0; at < items.size(); at += size)
        groups.append(join(items.mid(at, size)));
    return groups;
}

} // namespace

QString sqlite_text::variadicCall(const QString &function, const QStringList &arguments)
{
    constexpr qsizetype perCall = 100;
    if (arguments.size() <= perCall)
        return function + u'(' + arguments.join(QLatin1String(", ")) + u')';
    return function + u'(' +
           grouped(arguments, perCall,
                   [&](const QStringList &group) { return variadicCall(function, group); })
               .join(QLatin1String(", ")) +
           u')';
}

constexpr qsizetype conditionsPerGroup = 64;

QString sqlite_text::conjunction(const QStringList &conditions)
{
    if (conditions.size() <= conditionsPerGroup)
        return conditions.join(QLatin1String(" AND "));
    return logicalChain(conditions, QLatin1String("AND"));
}

QString sqlite_text::logicalChain(const QStringList &operands, QLatin1String op)
{
    constexpr qsizetype perGroup = conditionsPerGroup;
    const QString separator = u' ' + op + u' ';
    if (operands.size() <= perGroup)
        return u'(' + operands.join(separator) + u')';
    return u'(' +
           grouped(operands, perGroup,
                   [&](const QStringList &group) { return logicalChain(group, op); })
               .join(separator) +
           u')';
}

void unsupported(const QString &what)
{
    throw OracleError(
        900,
        QStringLiteral("invalid SQL statement: %1 is not supported by the stand-in").arg(what));
}

} // namespace hostdb::sql
