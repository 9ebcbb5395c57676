#include "host/HostDatabase.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace {

const QString hostAlias = QStringLiteral("KorvaHost");
const QString prefix = QStringLiteral("*BDE*");

bool onStandIn()
{
    return korva::Settings::text(QStringLiteral("database/backend"), QStringLiteral("standin"))
               .compare(QLatin1String("standin"), Qt::CaseInsensitive) == 0;
}

// The stand-in is an SQLite file; an empty file is not one yet.
bool isStandInFile(const QString &path)
{
    static const QByteArray header("SQLite format 3", 16);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(header.size()) == header;
}

// The stand-in always asks for one: without it, the setting is named rather than a login refused.
QString password()
{
    const QString key = QStringLiteral("database/password");
    return onStandIn() ? korva::Settings::requiredText(key) : korva::Settings::text(key);
}

} // namespace

HostDatabase::HostDatabase(const QString &server, Missing missing)
    : m_path(onStandIn() ? QFileInfo(server).absoluteFilePath() : server)
{
    if (onStandIn())
        korva::Settings::adoptFileBeside(m_path);
    if (onStandIn() && !QFileInfo::exists(m_path) && missing == Missing::Refuse)
        throw std::runtime_error(m_path.toStdString() + " does not exist");
    if (onStandIn() && !QFileInfo(m_path).absoluteDir().exists())
        throw std::runtime_error("The folder " + QFileInfo(m_path).absolutePath().toStdString() +
                                 " does not exist; --db names a new demo database only in an "
                                 "existing folder");
    const QString secret = password();
    if (onStandIn() && !QFileInfo::exists(m_path))
        createDemoData(m_path);
    else if (onStandIn() && !isStandInFile(m_path))
        throw std::runtime_error(m_path.toStdString() + " is not a stand-in database file");
    m_database.setAlias(hostAlias);
    m_database.setParams(
        {QStringLiteral("SERVER NAME=") + m_path,
         QStringLiteral("USER NAME=") + korva::Settings::text(QStringLiteral("database/userName"),
                                                              QStringLiteral("korva$admin")),
         QStringLiteral("PASSWORD=") + secret});
    m_database.open();
}

QString HostDatabase::alias()
{
    return hostAlias;
}

korva::db::DatabaseHandle HostDatabase::handle() const
{
    return m_database.handle();
}

HostDatabase::Parameters HostDatabase::handOverParameters(int language, int company) const
{
    return {{QStringLiteral("SERVER NAME"), m_path},
            {QStringLiteral("USER NAME"), m_database.paramValue(QStringLiteral("USER NAME"))},
            {QStringLiteral("LANGUAGE"), QString::number(language)},
            {QStringLiteral("DEFAULT COMPANY"), QString::number(company)}};
}

void HostDatabase::writeHandOver(const Parameters &parameters)
{
    execute(QStringLiteral("delete from korva.korva_session where name like '*BDE*%'"));
    korva::db::Query insert;
    insert.setDatabaseName(hostAlias);
    insert.setSql(QStringLiteral("insert into korva.korva_session (name, n_value, c_value) "
                                 "values (:name, :position, :value)"));
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        insert.paramByName(QStringLiteral("name")).setAsString(prefix + parameters.at(i).first);
        insert.paramByName(QStringLiteral("position")).setAsInteger(qint32(i + 1));
        insert.paramByName(QStringLiteral("value")).setAsString(parameters.at(i).second);
        insert.execute();
    }
}

int HostDatabase::handOverRowsLeft()
{
    korva::db::Query count;
    count.setDatabaseName(hostAlias);
    count.setSql(
        QStringLiteral("select count(*) N from korva.korva_session where name like '*BDE*%'"));
    count.open();
    return count.fieldByName(QStringLiteral("N")).asInteger();
}

void HostDatabase::setCompany(int company)
{
    korva::db::Query set;
    set.setDatabaseName(hostAlias);
    set.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    set.paramByName(QStringLiteral("empresa")).setAsFloat(company);
    set.execute();
}

int HostDatabase::currentCompany()
{
    korva::db::Query read;
    read.setDatabaseName(hostAlias);
    read.setSql(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"));
    read.open();
    return read.fieldByName(QStringLiteral("EMPRESA")).asInteger();
}

void HostDatabase::createDemoData(const QString &path)
{
    const QFileInfo file(path);
    // The generator is a tool of its own, so that no program that connects carries it.
    QProcess tool;
    tool.start(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korva-hostdb")),
        {QStringLiteral("create"), QStringLiteral("--size"), QStringLiteral("small"),
         QStringLiteral("--out"), file.absoluteFilePath()});
    const bool finished = tool.waitForFinished(-1);
    if (!finished || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
        throw std::runtime_error("Cannot create the demo data set " + path.toStdString() + ": " +
                                 (reason.isEmpty() ? tool.errorString() : reason).toStdString());
    }
}

void HostDatabase::execute(const QString &statement)
{
    korva::db::Query query;
    query.setDatabaseName(hostAlias);
    query.setSql(statement);
    query.execute();
}
