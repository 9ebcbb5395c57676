#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace korva::test {

// What a program run by a test gave back.
struct ProgramRun
{
    int exitCode = -1; // -1 when it crashed or was killed
    QString out;
    QString err;

    // "<what> exited with N" and both outputs, for a failure message.
    QString failure(const QString &what) const;
};

// Runs a program to its end; one still running after `timeoutMs` is killed, so a hang fails the
// test instead of blocking it.
ProgramRun
runProgram(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
           const QString &folder = {}, int timeoutMs = 600000);

} // namespace korva::test
