#include "hostdb/generator/BarcodeSample.h"

namespace hostdb {

QString BarcodeSample::fileText(const QList<BarcodeSample> &samples)
{
    QString text =
        QStringLiteral("# Sample readings of the stand-in data set, current company 1.\n"
                       "# CODE<TAB>BOX_NUMBER<TAB>what the screen must say\n"
                       "# For a found box the last column is the status of its newest operation.\n"
                       "# {GS} is the group separator (byte 0x1D) a GS1 reader sends for FNC1.\n");
    for (const BarcodeSample &sample : samples) {
        if (!sample.comment.isEmpty())
            text += QStringLiteral("# ") + sample.comment + QLatin1Char('\n');
        text += QString(sample.code).replace(QChar(0x1D), QStringLiteral("{GS}")) +
                QLatin1Char('\t') + sample.boxNumber + QLatin1Char('\t') + sample.expected +
                QLatin1Char('\n');
    }
    return text;
}

} // namespace hostdb
