/*
 * Opens the label inquiry screen in one of two ways, with a replaceable local clock for the modal
 * check. The holder owns the form until it is shown without waiting, so an exception or a refused
 * clock disposes of it.
 */
#include "labels/AberturaConsultaEtiqueta.h"

#include "data/U_KORVA.h"
#include "labels/MargemRelogio.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/SingleUseForm.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A static inside the function is built on first use, so it can be set from any other static's
// initialization.
std::function<QDateTime()> &relogioLocal()
{
    static std::function<QDateTime()> relogio;
    return relogio;
}

QDateTime horaLocal()
{
    return relogioLocal() ? relogioLocal()() : QDateTime::currentDateTime();
}

} // namespace

void DefinirRelogioLocal(std::function<QDateTime()> relogio)
{
    relogioLocal() = std::move(relogio);
}

void AbrirConsultaEtiqueta(bool modal)
{
    korva::ui::ModuleApplication *aplicacao = korva::ui::ModuleApplication::instance();
    if (!aplicacao)
        throw std::logic_error("the module application object does not exist");
    korva::ui::SingleUseForm<TF_ConsultaEtiqueta> tela(
        aplicacao->createForm<TF_ConsultaEtiqueta>());
    // Both clocks are read one after the other, to keep the time between the readings out of the
    // comparison. Only the modal way compares them.
    const QDateTime servidor = GetDataHoraServidor();
    const QDateTime local = horaLocal();
    if (!modal) {
        tela->showNonModal();
        // From here on the application object owns it.
        tela.release(); // NOLINT(bugprone-unused-return-value)
        return;
    }
    if (!RelogioLocalAceito(servidor, local)) {
        korva::ui::MessageDialog::warning(
            u"Data/hora do servidor é muito diferente do computador local."_s);
        return;
    }
    tela->showModal();
}
