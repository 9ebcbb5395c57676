#pragma once

#include <QString>

namespace korva {

// Maps the port name of PORT.INI to the device to open.
class PortDevice
{
public:
    // "COMn" (any case) is looked up in the setting serial/COMn, and without it is /dev/ttyS<n-1>;
    // a name without a slash is a device under /dev; anything else is a path used as it is.
    static QString path(const QString &portName);
    // The setting key for a "COMn" name, empty for any other name.
    static QString settingKey(const QString &portName);
};

} // namespace korva
