#include "SettingsText.h"

#include <QStringList>

using namespace korva;

namespace {

QString parityLetter(Parity parity)
{
    switch (parity) {
    case Parity::Odd:
        return QStringLiteral("O");
    case Parity::Even:
        return QStringLiteral("E");
    case Parity::Mark:
        return QStringLiteral("M");
    case Parity::Space:
        return QStringLiteral("S");
    case Parity::None:
        break;
    }
    return QStringLiteral("N");
}

QString stopBitsText(StopBits stopBits)
{
    switch (stopBits) {
    case StopBits::OneAndHalf:
        return QStringLiteral("1.5");
    case StopBits::Two:
        return QStringLiteral("2");
    case StopBits::One:
        break;
    }
    return QStringLiteral("1");
}

QString speedText(const PortSettings &settings)
{
    if (settings.baudRateIsCustom)
        return QStringLiteral("custom %1").arg(settings.customBaudRate);
    return QString::number(settings.baudRate);
}

// Named when the lines match one of the file's choices, else spelled out.
QString flowText(const FlowControl &flow)
{
    FlowControl named = flow;
    named.setHardware();
    if (named == flow)
        return QStringLiteral("hardware");
    named.setSoftware();
    if (named == flow)
        return QStringLiteral("software");
    named.setNone();
    if (named == flow)
        return QStringLiteral("none");
    return QStringLiteral("cts=%1 rts=%2 xon=%3/%4")
        .arg(int(flow.outCtsFlow))
        .arg(int(flow.rts))
        .arg(int(flow.xonXoffOut))
        .arg(int(flow.xonXoffIn));
}

QString linesText(const FlowControl &flow)
{
    return QStringLiteral("dtr=%1 dsr=%2").arg(int(flow.dtr)).arg(int(flow.outDsrFlow));
}

} // namespace

QString settingsText(const PortSettings &settings)
{
    return QStringList{settings.port, speedText(settings),
                       QString::number(settings.dataBits) + parityLetter(settings.parity) +
                           stopBitsText(settings.stopBits),
                       flowText(settings.flowControl), linesText(settings.flowControl)}
        .join(QLatin1Char(' '));
}
