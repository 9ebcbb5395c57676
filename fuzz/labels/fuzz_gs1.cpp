#include "labels/gs1/IdentificadoresGs1.h"
#include "labels/gs1/LeituraGs1.h"

#include <cstdint>
#include <cstdlib>

using namespace korva::gs1;

namespace {

// The elements written back as a reader sends them: GS after each field that needs one.
QString reescrita(const LeituraGs1 &leitura)
{
    QString texto;
    for (const ElementoGs1 &elemento : leitura.elementos()) {
        texto += elemento.ai + elemento.valor;
        if (elemento.identificador->exigeSeparador)
            texto += QChar(separadorGs);
    }
    return texto;
}

} // namespace

// Input: the bytes of a reading, one character each, as the serial reader hands them over. A valid
// reading written back as a reader sends it reads as the same elements.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString leitura =
        QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const LeituraGs1 lida = LeituraGs1::ler(SemIdentificadorSimbologia(leitura), 2027);
    if (lida.valida() != lida.erro().isEmpty() || (!lida.valida() && !lida.elementos().isEmpty()))
        std::abort();
    if (!lida.valida())
        return 0;
    const LeituraGs1 relida = LeituraGs1::ler(reescrita(lida), 2027);
    if (!relida.valida() || relida.elementos().size() != lida.elementos().size())
        std::abort();
    for (qsizetype i = 0; i < lida.elementos().size(); ++i) {
        const ElementoGs1 &elemento = lida.elementos().at(i);
        if (relida.elementos().at(i).ai != elemento.ai ||
            relida.elementos().at(i).valor != elemento.valor ||
            elemento.valor.size() > elemento.identificador->comprimentoMaximo())
            std::abort();
    }
    return 0;
}
