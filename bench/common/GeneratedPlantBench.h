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
    // Reads the application's arguments: --boxes, and `timedRuns` for the benchmark's own count.
    GeneratedPlantBench(const QCoreApplication &application, const QCommandLineOption &timedRuns);

    // The count given for `timedRuns`, at least 1.
    int timedRuns() const;
    qint64 boxCount() const;

    // Generates the plant and opens it.
    void open();

private:
    QCommandLineParser m_parser;
    QString m_timedRunsName;
    QTemporaryDir m_folder;
    std::unique_ptr<StandInDatabase> m_database;
};
