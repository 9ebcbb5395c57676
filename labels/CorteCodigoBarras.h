#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// A reading without the characters of code 32 or less at either end (blanks, CR, LF, NUL...).
QString AparaLeitura(const QString &texto);

// The box number of a reading: at most quantidade characters from the 1-based posicao (below 1
// counts as 1). Empty when the reading cannot give exactly quantidade characters there.
std::optional<QString> CortarNumeroCaixa(const QString &leitura, qint64 posicao, qint64 quantidade);

// Digits of the box number: the box item's, plus the factory item's when the company's labels
// carry the factory code in the box number.
qint64 DigitosNumeroCaixa(qint64 digitosCaixa, bool imprimeEmpresa, qint64 digitosFabrica);

// A layout number read as a whole number: null or not a number is 0; absurd sizes are clamped so
// that no arithmetic on them overflows.
qint64 InteiroDoCampo(const QVariant &valor);
