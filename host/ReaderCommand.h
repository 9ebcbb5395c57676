#pragma once

#include "host/ReaderStep.h"

#include <QByteArray>

#include <optional>

// A reader step as one line between the host and the virtual reader's program: "scan" with the
// code's bytes in hexadecimal (byte for byte, control characters included), "unplug" or "plug".
namespace reader_command {

QByteArray line(const ReaderStep &step);
std::optional<ReaderStep> parse(const QByteArray &line);

} // namespace reader_command
