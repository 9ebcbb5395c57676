/*
 * Adds to the shared dialog parts the choice of letter case and the item that starts a search from
 * the search row. criaBotoesCaixa has to run before modoCaixa, because the three button pointers
 * stay null until then. Predicado passes its operator and value straight on to MontaPredicado.
 */
#include "search/ControlesPesquisaPorCampo.h"

#include "platform/ui/PopupMenu.h"
#include "platform/ui/RadioButton.h"

#include <QAction>
#include <QPoint>
#include <QRect>

using namespace Qt::StringLiterals;

namespace {

korva::ui::RadioButton *radio(QWidget *parent, const QString &nome, const QString &legenda,
                              const QRect &area)
{
    auto *r = new korva::ui::RadioButton(parent, nome);
    r->setText(legenda);
    r->setGeometry(area);
    return r;
}

} // namespace

// The base class is constructed first, so PopupMenu2 already exists when Localizar1 is added to
// it.
ControlesPesquisaPorCampo::ControlesPesquisaPorCampo(korva::ui::Form &dialogo,
                                                     const QString &legendaPesquisar,
                                                     const QString &legendaLocalizar)
    : ControlesPesquisa(dialogo, legendaPesquisar),
      Localizar1(
          PopupMenu2->addItem(u"Localizar1"_s, legendaLocalizar, QKeySequence(Qt::Key_Return)))
{
}

PredicadoPesquisa ControlesPesquisaPorCampo::Predicado(const QString &operador,
                                                       const QString &valor) const
{
    return MontaPredicado(operador, valor);
}

void ControlesPesquisaPorCampo::criaBotoesCaixa(QWidget *parent, const QPoint &origem,
                                                bool empilhados)
{
    // From origin (10, 5), stacked buttons start at y 5, 22 and 39; side by side they start at x
    // 10, 102 and 194, each 88 wide with a gap of 4.
    const QPoint passo = empilhados ? QPoint(0, 17) : QPoint(92, 0);
    const QSize tamanho(empilhados ? 82 : 88, 17);
    RadioMaiuscula = radio(parent, u"RadioMaiuscula"_s, u"&Maiúsculas"_s, QRect(origem, tamanho));
    RadioMinuscula =
        radio(parent, u"RadioMinuscula"_s, u"Mi&núsculas"_s, QRect(origem + passo, tamanho));
    RadioIdentico =
        radio(parent, u"RadioIdentico"_s, u"&Idêntico"_s, QRect(origem + passo * 2, tamanho));
    RadioMaiuscula->setChecked(true);
}

// Upper case is the fallback: it is returned whenever neither of the other two buttons is checked.
TextoPesquisa::ModoCaixa ControlesPesquisaPorCampo::modoCaixa() const
{
    if (RadioMinuscula->isChecked())
        return TextoPesquisa::ModoCaixa::Minusculas;
    if (RadioIdentico->isChecked())
        return TextoPesquisa::ModoCaixa::Identico;
    return TextoPesquisa::ModoCaixa::Maiusculas;
}
