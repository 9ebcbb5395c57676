#include "OffscreenDisplay.h"

#include <QByteArray>
#include <QtGlobal>

void OffscreenDisplay::useUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
