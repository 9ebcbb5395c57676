#include "hostdb/tool/SqlCommand.h"

#include "hostdb/standin/StandInSession.h"
#include "hostdb/standin/StandInStatement.h"
#include "hostdb/tool/SqlScript.h"
#include "platform/sqltext/OracleError.h"

#include <QDateTime>

namespace {

// What a login answers for a file that is not there.
constexpr int noSuchDatabase = 12154;

QString typeName(hostdb::ColumnType type)
{
    switch (type) {
    case hostdb::ColumnType::Text:
        return QStringLiteral("TEXT");
    case hostdb::ColumnType::Number:
        return QStringLiteral("NUMBER");
    case hostdb::ColumnType::Date:
        return QStringLiteral("DATE");
    case hostdb::ColumnType::Unknown:
        break;
    }
    return QStringLiteral("UNKNOWN");
}

QString printed(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value.toString();
}

std::unique_ptr<hostdb::StandInSession> openSession(const SqlCommand::Request &request)
{
    if (request.user.isEmpty())
        return hostdb::StandInSession::openWithSettings(request.databasePath);
    return hostdb::StandInSession::open(request.databasePath, request.user, request.password);
}

} // namespace

SqlCommand::SqlCommand(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

// Each statement of the script runs in turn in one session, as SQL*Plus runs them, an error
// going on to the next; the status is 1 when any failed.
int SqlCommand::run(const Request &request)
{
    std::unique_ptr<hostdb::StandInSession> session;
    try {
        session = openSession(request);
    } catch (const std::exception &error) {
        report(request, error);
        return 1;
    }
    QStringList statements = SqlScript::statements(request.statement);
    if (statements.isEmpty())
        statements.append(request.statement);
    int status = 0;
    for (const QString &text : statements) {
        try {
            runStatement(*session, text, request.binds);
        } catch (const std::exception &error) {
            report(request, error);
            status = 1;
        }
    }
    return status;
}

void SqlCommand::report(const Request &request, const std::exception &error)
{
    const auto *oracle = dynamic_cast<const hostdb::OracleError *>(&error);
    if (!oracle) {
        m_err << QString::fromUtf8(error.what()) << '\n';
        return;
    }
    m_err << oracle->message() << '\n';
    if (oracle->code() == noSuchDatabase)
        m_err << "korva-hostdb: no stand-in database file " << request.databasePath << '\n';
}

void SqlCommand::runStatement(hostdb::StandInSession &session, const QString &text,
                              const QList<QPair<QString, QString>> &binds)
{
    hostdb::StandInStatement statement(session, text);
    for (const auto &[name, value] : binds)
        statement.bind(name, value);
    statement.execute();
    if (statement.columnCount() == 0) {
        m_out << "rows affected: " << statement.rowsAffected() << '\n';
        return;
    }
    QStringList header;
    for (int c = 0; c < statement.columnCount(); ++c)
        header.append(statement.columnName(c) + QLatin1Char(' ') +
                      typeName(statement.columnType(c)));
    m_out << header.join(QLatin1Char('\t')) << '\n';
    while (statement.next()) {
        QStringList row;
        for (int c = 0; c < statement.columnCount(); ++c)
            row.append(printed(statement.value(c)));
        m_out << row.join(QLatin1Char('\t')) << '\n';
    }
}
