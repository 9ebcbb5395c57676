#include "StandInDatabase.h"

#include "hostdb/backend/StandInBackend.h"
#include "platform/db/Query.h"

QString StandInDatabase::alias()
{
    return QStringLiteral("Data_Base");
}

hostdb::Credentials StandInDatabase::generate(const QString &file,
                                              const hostdb::DataGenerator::Options &options)
{
    const hostdb::Credentials credentials = hostdb::Credentials::random();
    hostdb::DataGenerator::create(file, credentials, options);
    return credentials;
}

hostdb::DataGenerator::Options StandInDatabase::largePlant(qint64 boxCount)
{
    hostdb::DataGenerator::Options options;
    options.size = hostdb::DataGenerator::Size::Large;
    options.boxCount = boxCount;
    return options;
}

StandInDatabase::StandInDatabase(const QString &file, const hostdb::Credentials &credentials)
{
    hostdb::StandInBackend::install();
    m_database.setAlias(alias());
    m_database.setLoginPrompt(false);
    m_database.setParams({QStringLiteral("SERVER NAME=") + file,
                          QStringLiteral("USER NAME=") + credentials.user,
                          QStringLiteral("PASSWORD=") + credentials.password});
    m_database.open();
}

void StandInDatabase::selectCompany(int company)
{
    korva::db::Query query;
    query.setDatabaseName(alias());
    query.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(%1); END;").arg(company));
    query.execute();
}
