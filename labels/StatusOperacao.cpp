/*
 * Turns an operation's status value into a whole number and that number into the panel's colour.
 */
#include "labels/StatusOperacao.h"

#include "labels/CorteCodigoBarras.h"

int CodigoCorStatus(const QVariant &cor)
{
    return int(InteiroDoCampo(cor));
}

QColor CorPainelStatus(int codigoCor)
{
    switch (codigoCor) {
    case 0:
        return QColor(0, 128, 0);
    case 1:
        return QColor(255, 0, 0);
    default:
        return QColor(128, 128, 128);
    }
}
