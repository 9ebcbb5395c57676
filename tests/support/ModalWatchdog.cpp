#include "tests/support/ModalWatchdog.h"

#include "tests/support/ModalAnswer.h"

#include <QApplication>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace korva::test {

namespace {

constexpr int pollIntervalMs = 100;

ModalWatchdog *currentWatchdog = nullptr;

} // namespace

ModalWatchdog::ModalWatchdog(int patienceMs) : m_patienceMs(patienceMs)
{
    currentWatchdog = this;
    m_timer.setInterval(pollIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, &ModalWatchdog::poll);
    m_timer.start();
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && !QApplication::activeModalWidget())
            m_activeBefore = now->window();
    });
}

ModalWatchdog::~ModalWatchdog()
{
    if (currentWatchdog == this)
        currentWatchdog = nullptr;
}

ModalWatchdog *ModalWatchdog::instance()
{
    return currentWatchdog;
}

QString ModalWatchdog::lastReport() const
{
    return m_lastReport;
}

QWidget *ModalWatchdog::waitingModal() const
{
    // Only a window some event loop waits on can hang the test; one shown without a loop is the
    // test's own to drive.
    if (QThread::currentThread()->loopLevel() == 0)
        return nullptr;
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || ModalAnswer::anyExpects(modal))
        return nullptr;
    return modal;
}

void ModalWatchdog::poll()
{
    QWidget *modal = waitingModal();
    if (modal != m_watched) {
        m_watched = modal;
        m_waited.start();
        return;
    }
    if (modal && m_waited.elapsed() >= m_patienceMs)
        closeUnexpected(modal);
}

void ModalWatchdog::closeUnexpected(QWidget *window)
{
    m_lastReport = u"a modal window no answer expected came: "_s + windowDescription(window);
    m_watched = nullptr;
    // Hiding a dialog ends its modal loop whatever its close handlers would say.
    window->hide();
    // As when a person closes it: the window that was active before gets the keys again, so the
    // rest of the test drives the screen and not nothing.
    QWidget *before = m_activeBefore           ? m_activeBefore.data()
                      : window->parentWidget() ? window->parentWidget()->window()
                                               : nullptr;
    if (before && before->isVisible()) {
        before->activateWindow();
        QCoreApplication::processEvents();
    }
    QTest::qFail(qPrintable(m_lastReport), __FILE__, __LINE__);
}

} // namespace korva::test
