#include "PacedReadingOptions.h"

#include <QCoreApplication>

namespace {

const QString secondsName = QStringLiteral("seconds");
const QString rateName = QStringLiteral("rate");
const QString baudName = QStringLiteral("baud");

} // namespace

PacedReadingOptions::PacedReadingOptions(const QCoreApplication &application,
                                         const QString &secondsHelp)
{
    m_parser.addHelpOption();
    m_parser.addOption({secondsName, secondsHelp, QStringLiteral("seconds"), QStringLiteral("60")});
    m_parser.addOption({rateName, QStringLiteral("Readings per second."), QStringLiteral("rate"),
                        QStringLiteral("100")});
    m_parser.addOption({baudName,
                        QStringLiteral("Pace the bytes as a serial line of this speed carries them "
                                       "(0: each reading written at once)."),
                        QStringLiteral("bits"), QStringLiteral("0")});
    m_parser.process(application);
}

int PacedReadingOptions::perSecond() const
{
    return qMax(1, m_parser.value(rateName).toInt());
}

int PacedReadingOptions::readings() const
{
    return qMax(1, m_parser.value(secondsName).toInt()) * perSecond();
}

int PacedReadingOptions::baud() const
{
    return qMax(0, m_parser.value(baudName).toInt());
}
