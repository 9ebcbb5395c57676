#include "hostdb/tool/SqlCommand.h"

#include "hostdb/standin/StandInSession.h"
#include "hostdb/standin/StandInStatement.h"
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

int SqlCommand::run(const Request &request)
{
    try {
        auto session = openSession(request);
        hostdb::StandInStatement statement(*session, request.statement);
        for (const auto &[name, value] : request.binds)
            statement.bind(name, value);
        statement.execute();
        if (statement.columnCount() == 0) {
            m_out << "rows affected: " << statement.rowsAffected() << '\n';
            return 0;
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
        return 0;
    } catch (const hostdb::OracleError &error) {
        m_err << error.message() << '\n';
        if (error.code() == noSuchDatabase)
            m_err << "korva-hostdb: no stand-in database file " << request.databasePath << '\n';
    } catch (const std::exception &error) {
        m_err << QString::fromUtf8(error.what()) << '\n';
    }
    return 1;
}
