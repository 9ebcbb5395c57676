#pragma once

#include "StandInDatabase.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <memory>

// The command line of a benchmark on a generated large plant (--boxes and how many runs it times)
// and that plant, generated into a folder of its own and opened.
class GeneratedPlantBench
{
public:
    // Reads the application's arguments: --boxes (100,000 unless the benchmark says otherwise),
    // and `timedRuns` for the benchmark's own count.
    GeneratedPlantBench(const QCoreApplication &application, const QCommandLineOption &timedRuns,
                        qint64 defaultBoxes = 100000);

    // The count given for `timedRuns`, at least 1.
    int timedRuns() const;
    qint64 boxCount() const;

    // Generates the plant and opens it.
    void open();
    // The generated file and its login, for a session of the benchmark's own.
    QString path() const;
    const hostdb::Credentials &credentials() const { return m_credentials; }

private:
    QCommandLineParser m_parser;
    QString m_timedRunsName;
    QTemporaryDir m_folder;
    hostdb::Credentials m_credentials;
    std::unique_ptr<StandInDatabase> m_database;
};
