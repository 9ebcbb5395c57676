#pragma once

#include <QObject>

#include <memory>
#include <stdexcept>

class QSocketNotifier;

// SIGTERM and SIGINT as a request to end the way Sair ends: every event loop is left (modal
// windows included), the running script stops at its next step, and the program then calls
// LibExit and cleans up as on any exit. One object at a time; it restores the signals' former
// handling when destroyed.
class TerminationSignals final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TerminationSignals)

public:
    TerminationSignals();
    ~TerminationSignals() override;

    // The signal that asked the program to end, or 0.
    static int received();
    // Throws Stopped once a signal has asked the program to end.
    static void stopIfReceived();

    // Leaves the running script; the program ends as after Sair.
    class Stopped : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
