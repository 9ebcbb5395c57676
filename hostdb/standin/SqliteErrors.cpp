#include "hostdb/standin/SqliteErrors.h"

#include "hostdb/adapter/sqlite/SqliteLimits.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sqlite3.h>

namespace hostdb {

namespace {

// "l.peso" becomes "L"."PESO", as Oracle names an invalid identifier.
QString quotedIdentifier(const QString &name)
{
    QStringList parts = name.trimmed().split(QLatin1Char('.'));
    for (QString &part : parts)
        part = QLatin1Char('"') + part.toUpper() + QLatin1Char('"');
    return parts.join(QLatin1Char('.'));
}

std::optional<OracleError> raisedByStoredCode(const QString &message)
{
    static const QRegularExpression pattern(QStringLiteral("ORA-(\\d{5}): ?(.*)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const auto match = pattern.match(message);
    if (!match.hasMatch())
        return std::nullopt;
    return OracleError(match.captured(1).toInt(), match.captured(2));
}

OracleError internalError(const QString &message)
{
    return OracleError(600, QStringLiteral("internal error code, arguments: [%1]").arg(message));
}

// "korva_fis__empresa.codigo_empresa" is the column KORVA_FIS.EMPRESA.CODIGO_EMPRESA.
QStringList oracleColumn(const QString &sqliteColumn)
{
    const QString table = sqliteColumn.section(QLatin1Char('.'), 0, 0).toUpper();
    const QString column = sqliteColumn.section(QLatin1Char('.'), 1).toUpper();
    const qsizetype owner = table.indexOf(QLatin1String("__"));
    if (owner < 0)
        return {table, column};
    return {table.left(owner), table.mid(owner + 2), column};
}

OracleError constraintError(const QString &message)
{
    const QString subject = message.section(QLatin1Char(':'), 1).trimmed();
    const QStringList column = oracleColumn(subject.section(QLatin1Char(','), 0, 0).trimmed());
    if (message.startsWith(QLatin1String("NOT NULL")))
        return OracleError(1400, QStringLiteral("cannot insert NULL into (\"%1\")")
                                     .arg(column.join(QLatin1String("\".\""))));
    if (message.startsWith(QLatin1String("FOREIGN KEY")))
        return OracleError(2291, QStringLiteral("integrity constraint violated - parent key not "
                                                "found"));
    if (message.startsWith(QLatin1String("UNIQUE")))
        return OracleError(
            1,
            QStringLiteral("unique constraint (%1) violated").arg(column.join(QLatin1Char('.'))));
    // A trigger's RAISE: its own text.
    return internalError(message);
}

thread_local QByteArray lastChangedTable;

// Oracle names the segment that could not grow: the table written, or the sort's temporary
// segment when the statement wrote nothing.
OracleError tablespaceFull()
{
    if (lastChangedTable.isEmpty())
        return OracleError(1652, QStringLiteral("unable to extend temp segment by 128 in "
                                                "tablespace TEMP"));
    QStringList table = oracleColumn(QString::fromUtf8(lastChangedTable) + u'.');
    table.removeLast();
    return OracleError(1653, QStringLiteral("unable to extend table %1 by 128 in tablespace USERS")
                                 .arg(table.join(u'.')));
}

} // namespace

void SqliteErrors::noteChange(void *, int, const char *database, const char *sqliteTable, long long)
{
    if (std::strcmp(database, "main") == 0 && lastChangedTable != sqliteTable)
        lastChangedTable = sqliteTable;
}

void SqliteErrors::forgetChanges()
{
    lastChangedTable.clear();
}

// A step fails before the update hook sees its row: the table is the one the statement writes.
void SqliteErrors::noteFailedStep(sqlite3_stmt *statement)
{
    static const QRegularExpression written(
        QStringLiteral("^\\s*(?:INSERT(?: OR \\w+)? INTO|UPDATE|DELETE FROM)\\s+\"([^\".]+)\""),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = written.match(QString::fromUtf8(sqlite3_sql(statement)));
    if (match.hasMatch() && !match.captured(1).startsWith(QLatin1String("korva$")))
        lastChangedTable = match.captured(1).toUtf8();
}

OracleError SqliteErrors::lastFailure(sqlite3 *db)
{
    return toOracle(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                    sqlite3_system_errno(db));
}

OracleError SqliteErrors::toOracle(int sqliteCode, const QString &message, int systemErrno)
{
    if (auto raised = raisedByStoredCode(message))
        return *raised;
    const int primary = sqliteCode & 0xff;
    if (message.startsWith(QLatin1String("no such table")) || primary == SQLITE_AUTH ||
        message.contains(QLatin1String("not authorized")))
        return OracleError(942, QStringLiteral("table or view does not exist"));
    if (message.startsWith(QLatin1String("no such column")))
        return OracleError(904, QStringLiteral("%1: invalid identifier")
                                    .arg(quotedIdentifier(message.section(QLatin1Char(':'), 1))));
    if (message.startsWith(QLatin1String("no such function")) ||
        message.startsWith(QLatin1String("wrong number of arguments")))
        return OracleError(904, QStringLiteral("%1: invalid identifier")
                                    .arg(quotedIdentifier(message.section(QLatin1Char(':'), 1))));
    // CREATE INDEX under the name of an index or a table, one name space in Oracle as in SQLite.
    if ((message.startsWith(QLatin1String("index ")) &&
         message.endsWith(QLatin1String(" already exists"))) ||
        message.startsWith(QLatin1String("there is already a table named")))
        return OracleError(955, QStringLiteral("name is already used by an existing object"));
    if (primary == SQLITE_CONSTRAINT)
        return constraintError(message);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return OracleError(54, QStringLiteral("resource busy and acquire with NOWAIT specified or "
                                              "timeout expired"));
    if (message.contains(QLatin1String("syntax error")) ||
        message.startsWith(QLatin1String("incomplete input")))
        return OracleError(900, QStringLiteral("invalid SQL statement"));
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB ||
        primary == SQLITE_CORRUPT)
        return OracleError(1034, QStringLiteral("ORACLE not available"));
    // A journal or its shared memory that cannot grow on a full disk is an I/O failure to SQLite.
    if (primary == SQLITE_FULL ||
        (primary == SQLITE_IOERR && (systemErrno == ENOSPC || systemErrno == EDQUOT)))
        return tablespaceFull();
    if (primary == SQLITE_TOOBIG)
        return OracleError(1489, QStringLiteral("result of string concatenation is too long"));
    if (auto refusal = sqliteLimitRefusal(message))
        return *refusal;
    return internalError(message);
}

} // namespace hostdb
