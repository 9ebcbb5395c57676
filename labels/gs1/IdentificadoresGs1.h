#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace korva::gs1 {

// Characters a part of a data field may hold: N digits, X the 82 of GS1's CSET 82, Y the 39 of
// CSET 39, Z the 64 of CSET 64 (URL-safe base64 without padding).
enum class Conjunto
{
    N,
    X,
    Y,
    Z
};

// What a part of a data field must be beyond its characters.
enum class Verificacao
{
    Nenhuma,
    DigitoGs1,     // the last digit is the GS1 mod-10 check digit of the others
    Data,          // YYMMDD
    DataDiaZero,   // YYMMDD, day 00 when the day is not given
    DataHora,      // YYMMDDhh
    DataCompleta,  // YYYYMMDD
    HoraMinuto,    // hhmm
    MinutoSegundo, // mm or mmss
    Zero,          // the digit 0
    Hifen,         // the character '-'
    Barra          // the character '/'
};

struct Componente
{
    Conjunto conjunto = Conjunto::N;
    int minimo = 0;
    int maximo = 0;
    bool opcional = false;
    Verificacao verificacao = Verificacao::Nenhuma;

    bool fixo() const { return minimo == maximo; }
};

// One application identifier of the GS1 General Specifications: its digits, its data title, the
// parts of its data field and whether a separator (FNC1, sent as GS) must end the field when
// another element follows. For 310n..369n and 390n..395n the last digit of the AI is the number
// of decimals of the value.
struct IdentificadorGs1
{
    QString ai;
    QString titulo;
    QString formato; // the parts as written in the table, for instance "N13,csum+[N..12]"
    QList<Componente> componentes;
    bool exigeSeparador = true;
    int casasDecimais = -1; // -1: the value is no number with a decimal point

    int comprimentoMaximo() const;
};

// Every AI of the table, in numeric order.
const QList<IdentificadorGs1> &IdentificadoresGs1();
// The AI whose digits begin `dados`, or nullptr when none does.
const IdentificadorGs1 *IdentificadorNoInicio(QStringView dados);
// The AI of exactly those digits, or nullptr.
const IdentificadorGs1 *IdentificadorGs1De(QStringView ai);

} // namespace korva::gs1
