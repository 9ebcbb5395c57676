/*
 * Decides whether two clock readings are close enough by placing both on one millisecond scale and
 * comparing their difference with a fixed margin.
 */
#include "labels/MargemRelogio.h"

namespace {

constexpr qint64 milissegundosPorDia = 24LL * 60 * 60 * 1000;
// 86,400,000 / 8 = 10,800,000 ms.
constexpr qint64 margem = milissegundosPorDia / 8;

qint64 milissegundosDoRelogio(const QDateTime &momento)
{
    // Counting whole days carries the difference over midnight: 23:00 against 01:00 the next day
    // is 7,200,000 ms.
    return momento.date().toJulianDay() * milissegundosPorDia +
           momento.time().msecsSinceStartOfDay();
}

} // namespace

bool RelogioLocalAceito(const QDateTime &servidor, const QDateTime &local)
{
    if (!servidor.isValid() || !local.isValid())
        return false;
    const qint64 diferenca = milissegundosDoRelogio(local) - milissegundosDoRelogio(servidor);
    return diferenca >= -margem && diferenca <= margem;
}
