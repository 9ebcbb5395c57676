#pragma once

#include "platform/db/FormatSettings.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace korva::gs1 {
class LeituraGs1;
}

// What the box lookup holds of the box that a GS1 label is checked against.
struct CaixaNoSistema
{
    QVariant pesoLiquido;  // kilograms, null when none
    QVariant dataProducao; // a date-time, null when none
    QVariant dataValidade;
    QString lote; // NUMERO_LOTE: the lot number, " - ", its description
};

// Each item of the label that differs from the system, naming it as the screen does, with both
// values in the workstation's formats: the net weight (310n, else 320n converted from pounds)
// beyond `toleranciaPeso` kilograms, the production date (11), the expiry date (17, else the best
// before date 15; a label's day 00 means any day of its month) and the lot (10). Items the label
// does not carry are not checked.
QStringList DivergenciasEtiqueta(const korva::gs1::LeituraGs1 &etiqueta,
                                 const CaixaNoSistema &caixa, double toleranciaPeso,
                                 int anoReferencia, const korva::db::FormatSettings &formato);

// The operator's message for the differences: "Etiqueta diverge do sistema: " and each of them.
QString MensagemDivergencia(const QStringList &divergencias);
