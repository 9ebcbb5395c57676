#include "StandInTestSupport.h"

#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/StandInStatement.h"
#include "platform/sqltext/OracleError.h"

#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <cmath>

namespace standin::test {

namespace {

QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

TempDatabase::TempDatabase()
    : m_path(m_dir.filePath(QStringLiteral("korva.db"))),
      m_credentials(hostdb::Credentials::random())
{
}

std::unique_ptr<hostdb::StandInSession> TempDatabase::open() const
{
    return hostdb::StandInSession::open(m_path, m_credentials.user, m_credentials.password);
}

std::vector<QString>
TempDatabase::concurrently(int count,
                           const std::function<void(hostdb::StandInSession &, int)> &work) const
{
    std::vector<QString> failures(static_cast<std::size_t>(count));
    std::vector<std::unique_ptr<QThread>> threads;
    for (int index = 0; index < count; ++index) {
        threads.emplace_back(QThread::create([&, index] {
            try {
                work(*open(), index);
            } catch (const hostdb::OracleError &error) {
                failures[std::size_t(index)] = error.message();
            }
        }));
        threads.back()->start();
    }
    for (const auto &thread : threads) {
        if (!thread->wait(60000))
            qFatal("a session's thread did not finish within a minute");
    }
    return failures;
}

std::unique_ptr<hostdb::DatabaseWriter> TempDatabase::createWithCompany() const
{
    auto writer = hostdb::Fixture::createEmpty(m_path, m_credentials);
    writer->insert(QStringLiteral("KORVA_FIS.EMPRESA"),
                   {{QStringLiteral("CODIGO_EMPRESA"), 1},
                    {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Korva")}});
    return writer;
}

QString statementText(const QString &relativePath)
{
    return readFile(qEnvironmentVariable("KORVA_SOURCE_DIR") + QLatin1Char('/') + relativePath);
}

QString referenceText(const QString &fileName)
{
    return readFile(QStringLiteral(KORVA_STANDIN_REFERENCE_DIR "/") + fileName);
}

QString canonical(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::floor(number) == number && std::fabs(number) < 9.0e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 12);
    }
    default:
        return value.toString();
    }
}

QList<QStringList> oracleRows(hostdb::StandInSession &session, const QString &text,
                              const QVariantMap &binds)
{
    hostdb::StandInStatement statement(session, text);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        statement.bind(it.key(), it.value());
    statement.execute();
    QList<QStringList> rows;
    while (statement.next()) {
        QStringList row;
        for (int c = 0; c < statement.columnCount(); ++c)
            row.append(canonical(statement.value(c)));
        rows.append(row);
    }
    return rows;
}

QList<QStringList> sqliteRows(hostdb::StandInSession &session, const QString &text,
                              const QVariantMap &binds)
{
    QSqlQuery query(session.connection());
    query.setForwardOnly(true);
    if (!query.prepare(text))
        qFatal("reference query: %s", qPrintable(query.lastError().text()));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!query.exec())
        qFatal("reference query: %s", qPrintable(query.lastError().text()));
    QList<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < query.record().count(); ++c)
            row.append(canonical(query.value(c)));
        rows.append(row);
    }
    return rows;
}

QStringList pick(hostdb::StandInStatement &statement, const QStringList &columns)
{
    QList<int> positions;
    for (const QString &name : columns) {
        int found = -1;
        for (int c = 0; c < statement.columnCount() && found < 0; ++c)
            if (statement.columnName(c).compare(name, Qt::CaseInsensitive) == 0)
                found = c;
        if (found < 0)
            qFatal("no column %s", qPrintable(name));
        positions.append(found);
    }
    QStringList rows;
    while (statement.next()) {
        QStringList values;
        for (int position : positions)
            values.append(canonical(statement.value(position)));
        rows.append(values.join(QStringLiteral(" | ")));
    }
    return rows;
}

QString oracleMessage(hostdb::StandInSession &session, const QString &text,
                      const QVariantMap &binds)
{
    try {
        oracleRows(session, text, binds);
    } catch (const hostdb::OracleError &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

} // namespace standin::test
