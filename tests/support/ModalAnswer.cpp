#include "tests/support/ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korva::test {

namespace {

constexpr int pollIntervalMs = 10;
// How long an answered window may take to close before it is closed by force.
constexpr int closeGraceMs = 2000;
// How long a window that came may take to become active (keys and Alt shortcuts need it).
constexpr int activationWaitMs = 1000;

QList<const ModalAnswer *> &liveAnswers()
{
    static QList<const ModalAnswer *> answers;
    return answers;
}

QString withoutAccelerator(QString caption)
{
    return caption.remove(u'&');
}

QString captionTextOf(const QWidget *window, const QString &childName)
{
    const auto *child = window->findChild<QWidget *>(childName);
    return child ? child->property("caption").toString() : QString();
}

QString messageTextOf(const QWidget *window)
{
    if (const auto *box = qobject_cast<const QMessageBox *>(window))
        return box->text();
    const QString panelText = captionTextOf(window, u"Panel1"_s);
    return panelText.isEmpty() ? captionTextOf(window, u"Label1"_s) : panelText;
}

QWidget *keyTarget(QWidget *window)
{
    QWidget *focused = window->focusWidget();
    return focused ? focused : window;
}

} // namespace

ModalAnswer::ModalAnswer(Match match, Action action, int timeoutMs)
    : m_match(std::move(match)), m_action(std::move(action)), m_timeoutMs(timeoutMs)
{
    m_timer.setInterval(pollIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, &ModalAnswer::poll);
    m_timer.start();
    liveAnswers().append(this);
}

ModalAnswer::~ModalAnswer()
{
    liveAnswers().removeOne(this);
}

bool ModalAnswer::anyExpects(QWidget *window)
{
    return std::any_of(liveAnswers().cbegin(), liveAnswers().cend(), [window](const auto *answer) {
        return answer->m_seen ? answer->m_answered == window : answer->m_match(window);
    });
}

bool ModalAnswer::ok() const
{
    return m_seen && m_failure.isEmpty();
}

QString ModalAnswer::failure() const
{
    if (!m_failure.isEmpty())
        return m_failure;
    return m_seen ? QString() : u"no modal window came"_s;
}

QString ModalAnswer::seenText() const
{
    return m_seenText;
}

QString ModalAnswer::seenTitle() const
{
    return m_seenTitle;
}

QString ModalAnswer::seenObjectName() const
{
    return m_seenObjectName;
}

void ModalAnswer::poll()
{
    m_elapsedMs += pollIntervalMs;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && !modal->isVisible())
        modal = nullptr;

    if (m_seen) {
        // Answered once; any window still or newly up after the grace period would hang the test.
        if (!modal)
            return;
        m_graceMs += pollIntervalMs;
        if (m_graceMs >= closeGraceMs) {
            forceClose(modal, modal == m_answered
                                  ? u"the modal window stayed open after the answer"_s
                                  : u"another modal window came: "_s + modal->windowTitle());
            m_graceMs = 0;
        }
        return;
    }
    if (modal && m_match(modal)) {
        if (!modal->isActiveWindow() && m_activationWaitedMs < activationWaitMs) {
            m_activationWaitedMs += pollIntervalMs;
            return;
        }
        m_seen = true;
        m_answered = modal;
        m_seenText = messageTextOf(modal);
        m_seenTitle = modal->windowTitle();
        m_seenObjectName = modal->objectName();
        m_action(modal);
        return;
    }
    if (m_elapsedMs < m_timeoutMs)
        return;
    if (modal) {
        forceClose(modal,
                   u"a modal window that was not expected came: "_s + windowDescription(modal));
    } else if (m_failure.isEmpty()) {
        m_failure = u"no modal window came within %1 ms"_s.arg(m_timeoutMs);
    }
}

void ModalAnswer::forceClose(QWidget *window, const QString &reason)
{
    if (m_failure.isEmpty())
        m_failure = reason;
    // Hiding a dialog ends its modal loop whatever its close handlers would say.
    window->hide();
}

ModalAnswer::Match ModalAnswer::anyModal()
{
    return [](QWidget *) { return true; };
}

ModalAnswer::Match ModalAnswer::byClass(const char *className)
{
    const QByteArray name(className);
    return [name](QWidget *window) { return window->inherits(name.constData()); };
}

ModalAnswer::Match ModalAnswer::byObjectName(const QString &objectName)
{
    return [objectName](QWidget *window) { return window->objectName() == objectName; };
}

ModalAnswer::Match ModalAnswer::byTitle(const QString &title)
{
    return [title](QWidget *window) { return window->windowTitle() == title; };
}

ModalAnswer::Match ModalAnswer::messageBox()
{
    return [](QWidget *window) { return qobject_cast<QMessageBox *>(window) != nullptr; };
}

ModalAnswer::Action ModalAnswer::clickButton(const QString &nameOrCaption)
{
    return [nameOrCaption](QWidget *window) {
        const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            const bool matches =
                button->objectName() == nameOrCaption ||
                withoutAccelerator(button->text()) == withoutAccelerator(nameOrCaption);
            if (matches && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        qWarning("ModalAnswer: no visible button \"%s\"", qPrintable(nameOrCaption));
    };
}

ModalAnswer::Action ModalAnswer::pressKeys(const QList<int> &keys)
{
    return [keys](QWidget *window) {
        const QPointer<QWidget> alive(window);
        for (int combined : keys) {
            if (!alive || !alive->isVisible())
                return;
            const QKeyCombination key = QKeyCombination::fromCombined(combined);
            QTest::keyClick(keyTarget(alive), key.key(), key.keyboardModifiers());
        }
    };
}

ModalAnswer::Action ModalAnswer::typeText(const QString &text)
{
    return [text](QWidget *window) { QTest::keyClicks(keyTarget(window), text); };
}

ModalAnswer::Action ModalAnswer::doNothing()
{
    return [](QWidget *) {};
}

ModalAnswer::Action ModalAnswer::then(Action first, Action second)
{
    return [first = std::move(first), second = std::move(second)](QWidget *window) {
        const QPointer<QWidget> alive(window);
        first(window);
        if (alive)
            second(alive);
    };
}

QString activeMessageText()
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? messageTextOf(modal) : QString();
}

QString windowDescription(const QWidget *window)
{
    return QString::fromLatin1(window->metaObject()->className()) + u" \""_s +
           window->windowTitle() + u"\" "_s + messageTextOf(window);
}

} // namespace korva::test
