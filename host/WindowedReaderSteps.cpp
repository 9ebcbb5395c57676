#include "host/WindowedReaderSteps.h"

#include "host/InquiryPort.h"

namespace {

constexpr int pollMs = 100;

} // namespace

WindowedReaderSteps::WindowedReaderSteps(Play play, QList<ReaderStep> steps)
    : m_play(std::move(play)), m_steps(std::move(steps))
{
    connect(&m_poll, &QTimer::timeout, this, &WindowedReaderSteps::check);
    if (!m_steps.isEmpty())
        m_poll.start(pollMs);
}

WindowedReaderSteps::~WindowedReaderSteps() = default;

void WindowedReaderSteps::check()
{
    QObject *port = inquiry_port::ofShownInquiry();
    if (m_waiting && (!m_port || !cameAbout(m_port)))
        return;
    m_waiting = false;
    if (m_next >= m_steps.size()) {
        m_poll.stop();
        return;
    }
    // A code or a pull waits for an inquiry that reads; putting the reader back only for one.
    const ReaderStep &step = m_steps.at(m_next);
    if (!port || (step.kind != ReaderStep::Kind::Plug && !inquiry_port::isOpen(port)))
        return;
    m_port = port;
    m_handledBefore = inquiry_port::packetsHandled(port);
    ++m_next;
    m_waiting = m_play(step);
}

bool WindowedReaderSteps::cameAbout(const QObject *port) const
{
    switch (m_steps.at(m_next - 1).kind) {
    case ReaderStep::Kind::Scan:
        return inquiry_port::packetsHandled(port) > m_handledBefore;
    case ReaderStep::Kind::Unplug:
        return !inquiry_port::isOpen(port);
    case ReaderStep::Kind::Plug:
        break;
    }
    return inquiry_port::isOpen(port);
}
