#include "PacedLine.h"

#include "platform/serial/PseudoTerminal.h"

#include <algorithm>
#include <thread>

PacedLine::PacedLine(korva::PseudoTerminal &terminal, int baud, Clock::time_point start)
    : m_terminal(terminal), m_character(baud > 0 ? 1'000'000'000LL * bitsPerCharacter / baud : 0),
      m_free(start)
{
}

void PacedLine::write(const QByteArray &bytes, Clock::time_point due,
                      const std::function<void(char)> &sent)
{
    Clock::time_point at = std::max(due, m_free);
    if (m_character.count() == 0) {
        std::this_thread::sleep_until(at);
        m_terminal.write(bytes);
        for (const char byte : bytes) {
            if (sent)
                sent(byte);
        }
    } else {
        for (const char byte : bytes) {
            at += m_character;
            std::this_thread::sleep_until(at);
            m_terminal.write(QByteArray(1, byte));
            if (sent)
                sent(byte);
        }
    }
    m_free = at;
}
