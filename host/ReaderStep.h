#pragma once

#include <QString>

// One step of the virtual reader's script: a code sent, or the reader pulled out or put back.
struct ReaderStep
{
    enum class Kind
    {
        Scan,
        Unplug,
        Plug
    };

    Kind kind = Kind::Scan;
    QString code;

    bool operator==(const ReaderStep &) const = default;
};
