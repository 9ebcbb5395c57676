/*
 * Presets that overwrite the RTS, CTS and XON/XOFF fields together, so nothing of an earlier
 * choice survives in them.
 */
#include "platform/serial/PortSettings.h"

namespace korva {

void FlowControl::setHardware()
{
    rts = RtsControl::Handshake;
    outCtsFlow = true;
    xonXoffOut = false;
    xonXoffIn = false;
}

void FlowControl::setSoftware()
{
    rts = RtsControl::Disable;
    outCtsFlow = false;
    xonXoffOut = true;
    xonXoffIn = true;
}

void FlowControl::setNone()
{
    rts = RtsControl::Disable;
    outCtsFlow = false;
    xonXoffOut = false;
    xonXoffIn = false;
}

} // namespace korva
