#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace korva::gs1 {

struct IdentificadorGs1;

// The character a reader sends for FNC1 between elements.
inline constexpr char16_t separadorGs = 0x1D;

// A reading that begins with the symbology identifier of a GS1 symbol: ]C1 (GS1-128), ]d2 (GS1
// DataMatrix), ]Q3 (GS1 QR Code), ]e0 (GS1 DataBar and composites), ]J1 (GS1 DotCode).
bool TemIdentificadorSimbologiaGs1(QStringView leitura);
// A reading that is GS1 by its look: such an identifier in front, or a GS inside.
bool PareceLeituraGs1(QStringView leitura);
// The reading without such an identifier.
QStringView SemIdentificadorSimbologia(QStringView leitura);

// A date of a data field; `dia` 0 when the label gives only the month.
struct DataGs1
{
    int ano = 0;
    int mes = 0;
    int dia = 0;

    bool operator==(const DataGs1 &) const = default;
};

// The year of a two-digit year by the GS1 rule: up to 50 years after `anoReferencia`, else up to 49
// before it.
int AnoGs1(int doisDigitos, int anoReferencia);

struct ElementoGs1
{
    const IdentificadorGs1 *identificador = nullptr;
    QString ai;
    QString valor;

    // The value with the decimal point the AI's last digit gives; empty for other AIs.
    std::optional<double> numero() const;
    // The YYMMDD at the start of the value; empty when it does not begin with a date.
    std::optional<DataGs1> data(int anoReferencia) const;
};

// The element strings of a GS1 reading (without its symbology identifier), parsed by the table of
// application identifiers: fixed lengths, variable lengths up to their maximum ended by GS or the
// end, character sets, check digits and dates. An element repeated with another value makes the
// reading invalid.
class LeituraGs1
{
public:
    static LeituraGs1 ler(QStringView dados, int anoReferencia);

    bool valida() const { return m_erro.isEmpty(); }
    // Why the reading breaks the syntax, for tests and logs; empty when it is valid.
    const QString &erro() const { return m_erro; }
    const QList<ElementoGs1> &elementos() const { return m_elementos; }
    // The element of that AI, or nullptr.
    const ElementoGs1 *elemento(QStringView ai) const;
    // The first element whose AI is one of `ais`, in their order.
    const ElementoGs1 *primeiro(std::initializer_list<QStringView> ais) const;

private:
    QList<ElementoGs1> m_elementos;
    QString m_erro;
};

} // namespace korva::gs1
