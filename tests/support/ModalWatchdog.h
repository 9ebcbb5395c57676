#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace korva::test {

// Fails the running test when a modal window waits with no ModalAnswer alive to answer it, closes
// the window and so lets the test binary go on, instead of hanging until CTest's timeout.
class ModalWatchdog final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalWatchdog)

public:
    explicit ModalWatchdog(int patienceMs = 3000);
    ~ModalWatchdog() override;

    // The one KORVA_TEST_MAIN made, or nullptr.
    static ModalWatchdog *instance();
    // What the last window it closed was and showed, empty while it closed none.
    QString lastReport() const;

private:
    void poll();
    QWidget *waitingModal() const;
    void closeUnexpected(QWidget *window);

    int m_patienceMs;
    QTimer m_timer;
    QPointer<QWidget> m_watched;
    QPointer<QWidget> m_activeBefore;
    QElapsedTimer m_waited;
    QString m_lastReport;
};

} // namespace korva::test
