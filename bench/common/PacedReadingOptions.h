#pragma once

#include <QCommandLineParser>
#include <QString>

class QCoreApplication;

// The command line of a benchmark that sends readings at a steady pace: --seconds and --rate.
class PacedReadingOptions
{
public:
    // Reads the application's arguments; `secondsHelp` says what the seconds are the length of.
    PacedReadingOptions(const QCoreApplication &application, const QString &secondsHelp);

    // Readings a second, at least 1.
    int perSecond() const;
    // Seconds times readings a second, at least 1.
    int readings() const;

private:
    QCommandLineParser m_parser;
};
