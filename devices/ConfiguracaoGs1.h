#pragma once

#include <QString>

// How the workstation reads GS1 labels, from the site settings: whether a reading is GS1
// (`barcode/gs1`: auto, always, never), which application identifier carries the box number
// (`barcode/gs1BoxNumber`, 21) and which the factory code (`barcode/gs1FactoryCode`, none), and
// how far a label's net weight may be from the system's (`barcode/gs1WeightTolerance`, 0.005 kg).
struct ConfiguracaoGs1
{
    enum class Modo
    {
        Automatico, // by the symbology identifier or a GS in the reading
        Sempre,
        Nunca
    };

    Modo modo = Modo::Automatico;
    QString aiNumeroCaixa = QStringLiteral("21");
    QString aiCodigoFabrica;
    double toleranciaPeso = 0.005;
    // What is wrong with the settings, naming the setting; empty when they are usable. Unusable
    // values leave the defaults above in their place.
    QString erro;
};

ConfiguracaoGs1 CarregarConfiguracaoGs1();
