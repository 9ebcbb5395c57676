#include "platform/serial/PortIniReader.h"

#include <array>
#include <cstdint>
#include <cstdlib>

using namespace korva;

namespace {

bool isListedSpeed(int rate)
{
    constexpr std::array listed{110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                19200, 38400, 56000, 57600, 115200, 128000, 256000};
    for (const int speed : listed) {
        if (speed == rate)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PortIniResult result =
        PortIniReader::read(PortIniReader::decode(bytes), u"ComPort2", PortSettings{});
    const PortSettings &settings = result.settings;
    if (settings.dataBits < 5 || settings.dataBits > 8)
        std::abort();
    if (!settings.baudRateIsCustom && !isListedSpeed(settings.baudRate))
        std::abort();
    if (!settings.baudRateIsCustom && settings.customBaudRate != 9600)
        std::abort();
    return 0;
}
