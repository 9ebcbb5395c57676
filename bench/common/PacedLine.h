#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>

namespace korva {
class PseudoTerminal;
}

// Bytes written to a pseudo-terminal as a serial line carries them: each one character time after
// the one before it, and none before the line is free; without a line speed, written whole.
class PacedLine
{
public:
    using Clock = std::chrono::steady_clock;
    // Start, eight data bits and stop: 8N1.
    static constexpr int bitsPerCharacter = 10;

    // `baud` 0 is no line speed.
    PacedLine(korva::PseudoTerminal &terminal, int baud, Clock::time_point start);

    // Writes the bytes from `due` or once the line is free, whichever is later, waiting for each;
    // `sent` is told each byte once it is at the far end (its last bit).
    void write(const QByteArray &bytes, Clock::time_point due,
               const std::function<void(char)> &sent = {});

private:
    korva::PseudoTerminal &m_terminal;
    std::chrono::nanoseconds m_character;
    Clock::time_point m_free;
};
