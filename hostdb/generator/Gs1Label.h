#pragma once

#include <QString>

namespace hostdb {

// A GS1-128 box label as a reader configured for GS1 sends it: the symbology identifier ]C1, the
// element strings GTIN (01), net weight in kg with two decimals (3102), production date (11),
// expiry date (17) and lot (10), a GS, then the box number as serial number (21).
struct Gs1Label
{
    qint64 productCode = 0;
    double netWeight = 0;
    QString productionDate; // 'YYYY-MM-DD ...'
    QString expiryDate;
    QString lot;
    QString boxNumber;
    bool separatorAfterLot = true; // a printer that leaves it out makes an unreadable label

    QString print() const;
    // The GTIN-14 the data set gives a product: indicator 1, prefix 789, the code, check digit.
    static QString gtinOf(qint64 productCode);
};

} // namespace hostdb
