#pragma once

#include <QCommandLineParser>
#include <QString>

class QCoreApplication;

// The command line of a benchmark that sends readings at a steady pace: --seconds, --rate, and
// --baud for the bytes of a reading paced as a serial line carries them.
class PacedReadingOptions
{
public:
    // Reads the application's arguments; `secondsHelp` says what the seconds are the length of.
    PacedReadingOptions(const QCoreApplication &application, const QString &secondsHelp);

    // Readings a second, at least 1.
    int perSecond() const;
    // Seconds times readings a second, at least 1.
    int readings() const;
    // Bits a second of the line the bytes are paced by (ten bits a character); 0 writes each
    // reading at once.
    int baud() const;

private:
    QCommandLineParser m_parser;
};
