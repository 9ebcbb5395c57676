#pragma once

#include "host/ReaderStep.h"
#include "host/SearchScript.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the demo host was asked to do on its command line.
struct HostOptions
{
    bool headless = false;
    // The preflight: checks the database for the module's statements, headless.
    bool check = false;
    QString databasePath;
    QString modulePath;
    int language = 1;
    int company = 1;
    QStringList scans;
    QString screenshotsFolder;
    // The virtual serial reader and its script, in the order of the command line.
    bool virtualReader = false;
    QList<ReaderStep> readerSteps;
    // A scripted search in one of the module's search dialogs, headless.
    std::optional<SearchScript> search;

    // Set when the arguments cannot be used; the program prints it and exits with failure.
    QString error;
    // Set for --help and --version: printed, then the program exits with success.
    QString information;

    // The arguments include the program name first, as argv does.
    static HostOptions parse(const QStringList &arguments);
    // The server used when --db is not given: database/serverName, else korva-demo.db in the
    // working directory.
    static QString defaultDatabasePath();
};
