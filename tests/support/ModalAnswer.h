#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace korva::test {

// Answers the next modal window from a timer, for code under test that opens one and waits. The
// action runs once the window is active, so keys and Alt shortcuts reach it.
// Create it before the call, check it after: a window that does not come within the timeout, or
// that the action does not close, is closed by force and makes ok() false, so the test fails
// instead of hanging.
//
//   ModalAnswer answer(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));
//   screen->doSomething();
//   KORVA_VERIFY_ANSWERED(answer);
class ModalAnswer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalAnswer)

public:
    using Match = std::function<bool(QWidget *window)>;
    using Action = std::function<void(QWidget *window)>;

    ModalAnswer(Match match, Action action, int timeoutMs = 5000);
    ~ModalAnswer() override;

    // Whether a live answer waits for this window or is closing it.
    static bool anyExpects(QWidget *window);

    bool ok() const;
    QString failure() const;
    // What the answered window showed: a message box's text, or its title.
    QString seenText() const;
    QString seenTitle() const;
    QString seenObjectName() const;

    static Match anyModal();
    static Match byClass(const char *className);
    static Match byObjectName(const QString &objectName);
    static Match byTitle(const QString &title);
    static Match messageBox();

    // Clicks the button found by object name or by caption (with or without '&').
    static Action clickButton(const QString &nameOrCaption);
    // Sends the keys to the window's focused control (or the window).
    static Action pressKeys(const QList<int> &keys);
    static Action typeText(const QString &text);
    static Action doNothing();
    // Runs the action then another one, in order.
    static Action then(Action first, Action second);

private:
    void poll();
    void forceClose(QWidget *window, const QString &reason);

    Match m_match;
    Action m_action;
    QTimer m_timer;
    int m_timeoutMs;
    int m_elapsedMs = 0;
    QPointer<QWidget> m_answered;
    int m_graceMs = 0;
    int m_activationWaitedMs = 0;
    bool m_seen = false;
    QString m_failure;
    QString m_seenText;
    QString m_seenTitle;
    QString m_seenObjectName;
};

// The text of the active message box (QMessageBox or a window with a "Panel1"/"Label1" caption),
// or an empty text when none is up.
QString activeMessageText();
// A window's class, title and message text, for failure reports.
QString windowDescription(const QWidget *window);

} // namespace korva::test

#define KORVA_VERIFY_ANSWERED(answer) QVERIFY2((answer).ok(), qPrintable((answer).failure()))
