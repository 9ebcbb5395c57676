#include "platform/serial/PacketCollector.h"

#include <cstdint>
#include <cstdlib>

using namespace korva;

// Input: marker length (0..3), the marker, a limit byte, then chunks each led by its length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    if (input.size() < 2)
        return 0;
    const qsizetype markerSize = qMin<qsizetype>(uchar(input[0]) % 4, input.size() - 2);
    const QString marker = QString::fromLatin1(input.sliced(1, markerSize));
    qsizetype at = 1 + markerSize;
    const bool useDefaultLimit = input[at] == 0;
    PacketCollector collector;
    collector.setEndMarker(marker);
    if (!useDefaultLimit)
        collector.setMaxHeld(uchar(input[at]));
    ++at;
    while (at < input.size()) {
        const qsizetype chunkSize = qMin<qsizetype>(uchar(input[at]), input.size() - at - 1);
        const QStringList packets = collector.feed(input.sliced(at + 1, chunkSize));
        at += 1 + chunkSize;
        for (const QString &packet : packets) {
            if (!marker.isEmpty() && packet.contains(marker))
                std::abort();
            if (packet.size() > collector.maxHeld())
                std::abort();
        }
        // Beyond the limit it holds only what may be the start of a marker arriving.
        if (collector.held().size() > collector.maxHeld() + qMax<qsizetype>(0, marker.size() - 1))
            std::abort();
    }
    return 0;
}
