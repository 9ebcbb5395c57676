#pragma once

#include <QString>

namespace korva {

enum class Parity
{
    None,
    Odd,
    Even,
    Mark,
    Space
};
enum class StopBits
{
    One,
    OneAndHalf,
    Two
};
enum class DtrControl
{
    Disable,
    Enable,
    Handshake
};
enum class RtsControl
{
    Disable,
    Enable,
    Handshake,
    Toggle
};

// The individual flow-control lines; the named choices of PORT.INI set some of them at once.
struct FlowControl
{
    bool outCtsFlow = true;
    bool outDsrFlow = false;
    DtrControl dtr = DtrControl::Disable;
    RtsControl rts = RtsControl::Handshake;
    bool xonXoffOut = false;
    bool xonXoffIn = false;

    // RTS handshake and CTS output flow, no XON/XOFF; DTR and DSR stay as they are.
    void setHardware();
    // XON/XOFF both ways, no RTS/CTS.
    void setSoftware();
    void setNone();

    bool operator==(const FlowControl &) const = default;
};

// The basic settings of the reader's port: what PORT.INI stores.
struct PortSettings
{
    QString port = QStringLiteral("COM1");
    bool baudRateIsCustom = false;
    int baudRate = 9600;
    int customBaudRate = 9600;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
    Parity parity = Parity::None;
    FlowControl flowControl;

    int effectiveBaudRate() const { return baudRateIsCustom ? customBaudRate : baudRate; }

    bool operator==(const PortSettings &) const = default;
};

} // namespace korva
