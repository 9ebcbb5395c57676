#pragma once

#include "hostdb/generator/BarcodeSample.h"
#include "hostdb/standin/Credentials.h"

#include <QList>
#include <QString>

namespace hostdb {

// Writes a deterministic plant data set into a new stand-in file.
class DataGenerator
{
public:
    enum class Size
    {
        Small,
        Large
    };

    struct Options
    {
        Size size = Size::Small;
        quint64 seed = 1;
        qint64 boxCount = 0; // 0: 400 for Small, 1,000,000 for Large
    };

    static qint64 boxCountOf(const Options &options);
    // Creates the file and returns the sample readings of its layouts and boxes.
    static QList<BarcodeSample> create(const QString &path, const Credentials &credentials,
                                       const Options &options);
};

} // namespace hostdb
