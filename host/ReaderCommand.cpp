#include "host/ReaderCommand.h"

namespace reader_command {

QByteArray line(const ReaderStep &step)
{
    switch (step.kind) {
    case ReaderStep::Kind::Unplug:
        return "unplug\n";
    case ReaderStep::Kind::Plug:
        return "plug\n";
    case ReaderStep::Kind::Scan:
        break;
    }
    return "scan " + step.code.toLatin1().toHex() + '\n';
}

std::optional<ReaderStep> parse(const QByteArray &line)
{
    const QByteArray command = line.trimmed();
    if (command == "unplug")
        return ReaderStep{ReaderStep::Kind::Unplug, QString()};
    if (command == "plug")
        return ReaderStep{ReaderStep::Kind::Plug, QString()};
    if (command.startsWith("scan "))
        return ReaderStep{ReaderStep::Kind::Scan,
                          QString::fromLatin1(QByteArray::fromHex(command.mid(5)))};
    return std::nullopt;
}

} // namespace reader_command
