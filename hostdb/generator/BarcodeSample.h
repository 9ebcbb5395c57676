#pragma once

#include <QList>
#include <QString>

namespace hostdb {

// A reading for the demo and the tests: the barcode text, the box number the screen cuts from it
// (empty when it cuts none) and what the screen shows for it.
struct BarcodeSample
{
    QString code;
    QString boxNumber;
    QString expected;
    QString comment;

    // The barcodes.txt text: "CODE<TAB>BOX_NUMBER<TAB>what the screen must say", # comments.
    static QString fileText(const QList<BarcodeSample> &samples);
};

} // namespace hostdb
