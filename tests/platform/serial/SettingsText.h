#pragma once

#include "platform/serial/PortSettings.h"

#include <QString>

// One line that tells every basic setting, so a single comparison checks them all.
QString settingsText(const korva::PortSettings &settings);
