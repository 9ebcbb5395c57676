#pragma once

#include <QList>
#include <QString>

// The module's screens the host offers, each opened through one export. A new screen is one more
// entry here.
struct ModuleScreen
{
    QString caption;
    const char *exportName;
    bool modal;
};

const QList<ModuleScreen> &moduleScreens();
