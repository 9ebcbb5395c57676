#include "GeneratedPlantBench.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

const QString boxesName = QStringLiteral("boxes");

} // namespace

GeneratedPlantBench::GeneratedPlantBench(const QCoreApplication &application,
                                         const QCommandLineOption &timedRuns, qint64 defaultBoxes)
    : m_timedRunsName(timedRuns.names().constFirst())
{
    m_parser.addHelpOption();
    m_parser.addOption({boxesName, QStringLiteral("Boxes in the generated data set."),
                        QStringLiteral("count"), QString::number(defaultBoxes)});
    m_parser.addOption(timedRuns);
    m_parser.process(application);
}

int GeneratedPlantBench::timedRuns() const
{
    return std::max(1, m_parser.value(m_timedRunsName).toInt());
}

qint64 GeneratedPlantBench::boxCount() const
{
    return std::max(1, m_parser.value(boxesName).toInt());
}

QString GeneratedPlantBench::path() const
{
    return m_folder.filePath(QStringLiteral("plant.db"));
}

void GeneratedPlantBench::open()
{
    m_credentials = StandInDatabase::generate(path(), StandInDatabase::largePlant(boxCount()));
    m_database = std::make_unique<StandInDatabase>(path(), m_credentials);
}
