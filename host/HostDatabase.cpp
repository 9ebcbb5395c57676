#include "host/HostDatabase.h"

#include "hostdb/standin/BarcodeSample.h"
#include "hostdb/standin/Credentials.h"
#include "hostdb/standin/DataGenerator.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

const QString hostAlias = QStringLiteral("KorvaHost");
const QString prefix = QStringLiteral("*BDE*");

} // namespace

HostDatabase::HostDatabase(const QString &path) : m_path(QFileInfo(path).absoluteFilePath())
{
    if (!QFileInfo::exists(m_path))
        createDemoData(m_path);
    m_database.setAlias(hostAlias);
    m_database.setParams(
        {QStringLiteral("SERVER NAME=") + m_path,
         QStringLiteral("USER NAME=") + korva::Settings::text(QStringLiteral("database/userName"),
                                                              QStringLiteral("korva$admin")),
         QStringLiteral("PASSWORD=") + korva::Settings::text(QStringLiteral("database/password"))});
    m_database.open();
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
    if (!QDir().mkpath(file.absolutePath()))
        throw std::runtime_error("Cannot create the folder " + file.absolutePath().toStdString());
    const auto samples = hostdb::DataGenerator::create(path, hostdb::Credentials::fromSettings(),
                                                       hostdb::DataGenerator::Options{});
    QFile readings(file.absoluteDir().filePath(QStringLiteral("barcodes.txt")));
    if (!readings.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Cannot write " + readings.fileName().toStdString());
    readings.write(hostdb::BarcodeSample::fileText(samples).toUtf8());
}

void HostDatabase::execute(const QString &statement)
{
    korva::db::Query query;
    query.setDatabaseName(hostAlias);
    query.setSql(statement);
    query.execute();
}
