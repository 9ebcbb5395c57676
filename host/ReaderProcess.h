#pragma once

#include "host/ReaderStep.h"

#include <QPoint>
#include <QProcess>
#include <QString>

// The virtual reader's program (korva-virtual-reader, beside the host's), started for the window:
// it writes PORT.INI into the working directory, shows its window at a place, and plays the
// steps the host sends. It is ended with the host.
class ReaderProcess
{
public:
    // Throws std::runtime_error when the program does not start or its reader does not.
    ReaderProcess(const QString &directory, QPoint position);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess &) = delete;
    ReaderProcess &operator=(const ReaderProcess &) = delete;

    // Sends the step; its effect is seen at the inquiry's port.
    bool play(const ReaderStep &step);

private:
    QProcess m_process;
};
