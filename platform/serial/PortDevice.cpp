/*
 * Resolves a configured port name to a device path: a COM number is looked for first, then a
 * stored mapping, and a numbered serial device is the fallback.
 */
#include "platform/serial/PortDevice.h"

#include "platform/settings/Settings.h"

#include <QRegularExpression>

namespace korva {

namespace {

// The n of "COMn", or 0 for any other name.
int comNumber(const QString &portName)
{
    // Leading zeros and more than three digits do not match, so COM0, COM01 and COM1000 count as
    // plain device names.
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(portName);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString underDev(const QString &name)
{
    return name.contains(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
}

} // namespace

QString PortDevice::settingKey(const QString &portName)
{
    const int number = comNumber(portName);
    return number > 0 ? QStringLiteral("serial/COM%1").arg(number) : QString();
}

QString PortDevice::path(const QString &portName)
{
    const int number = comNumber(portName);
    if (number > 0) {
        const QString mapped = Settings::text(settingKey(portName)).trimmed();
        // COM3 without a mapping gives /dev/ttyS2; mapped to ttyUSB0 it gives /dev/ttyUSB0.
        return mapped.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(number - 1) : underDev(mapped);
    }
    return underDev(portName);
}

} // namespace korva
