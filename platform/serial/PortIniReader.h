#pragma once

#include "platform/serial/PortSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korva {

struct PortIniResult
{
    PortSettings settings;
    // One line per value that was not recognised and replaced by its default.
    QStringList diagnostics;
};

// Reads the reader's basic port settings from the text of a PORT.INI file.
class PortIniReader
{
public:
    // Section names, keys and values are compared without regard to case. Keys that are missing
    // take their defaults; `current` supplies what the file leaves alone (the individual
    // flow-control lines under "Custom", the custom speed when the speed is not custom).
    static PortIniResult read(QStringView text, QStringView section, const PortSettings &current);
    // UTF-8 with or without a byte-order mark; anything else is taken as Latin-1.
    static QString decode(const QByteArray &bytes);
    // `path` when it exists, else a file in the same folder whose name differs only in case,
    // else `path` again.
    static QString locate(const QString &path);
};

} // namespace korva
