/*
 * Pure functions that trim a barcode reading, cut the box number out of it and work out the sizes
 * for that cut.
 */
#include "labels/CorteCodigoBarras.h"

#include <algorithm>

namespace {

bool ehApara(QChar caractere)
{
    return caractere.unicode() <= 32;
}

} // namespace

QString AparaLeitura(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && ehApara(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && ehApara(texto.at(fim - 1)))
        --fim;
    return texto.sliced(inicio, fim - inicio);
}

std::optional<QString> CortarNumeroCaixa(const QString &leitura, qint64 posicao, qint64 quantidade)
{
    if (quantidade < 0)
        return std::nullopt;
    const qint64 inicio = std::max<qint64>(posicao, 1) - 1;
    // Past the end only a request for zero characters succeeds, with an empty text.
    if (inicio >= leitura.size())
        return quantidade == 0 ? std::optional<QString>(QString()) : std::nullopt;
    // With "ABC12345", position 4 and quantity 5, the start is 3, five characters remain and the
    // result is "12345"; quantity 6 gives nothing.
    const qint64 disponivel = leitura.size() - inicio;
    if (disponivel < quantidade)
        return std::nullopt;
    return leitura.sliced(inicio, quantidade);
}

qint64 DigitosNumeroCaixa(qint64 digitosCaixa, bool imprimeEmpresa, qint64 digitosFabrica)
{
    return imprimeEmpresa ? digitosCaixa + digitosFabrica : digitosCaixa;
}

qint64 InteiroDoCampo(const QVariant &valor)
{
    constexpr double limite = 1.0e9;
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    // A NaN differs from itself; std::clamp would let it through to the rounding.
    if (!ok || valor.isNull() || numero != numero)
        return 0;
    return qRound64(std::clamp(numero, -limite, limite));
}
