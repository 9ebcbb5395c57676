#pragma once

#include "hostdb/generator/DataGenerator.h"
#include "hostdb/standin/Credentials.h"
#include "platform/db/Database.h"

#include <QString>

// A stand-in file opened as the database the programs' queries name, for as long as this lives.
class StandInDatabase
{
public:
    // The database name every query of the programs uses.
    static QString alias();

    // Generates a data set into `file` with throw-away credentials and returns them.
    static hostdb::Credentials generate(const QString &file,
                                        const hostdb::DataGenerator::Options &options);
    // Options of a large plant; 0 boxes keeps the generator's own count.
    static hostdb::DataGenerator::Options largePlant(qint64 boxCount = 0);

    StandInDatabase(const QString &file, const hostdb::Credentials &credentials);

    // Makes `company` the company of the session, as the programs do after their login.
    void selectCompany(int company);

private:
    korva::db::Database m_database;
};
