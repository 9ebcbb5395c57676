#pragma once

#include <QColor>
#include <QVariant>

// The COR code of the newest operation as an integer; a missing or unreadable value is 0.
int CodigoCorStatus(const QVariant &cor);

// Colour of the status panel for a COR code: 0 green, 1 red, anything else grey.
QColor CorPainelStatus(int codigoCor);
