#pragma once

#include "platform/ui/Forward.h"
#include "search/ControlesPesquisa.h"
#include "search/Predicado.h"
#include "search/TextoPesquisa.h"

class QPoint;
class QWidget;

// What the dialogs that search by a chosen field, operator and case mode add to the others: the
// case mode buttons, the search row's menu item and the predicate. The dialog creates the buttons
// once its own controls exist, as they follow them in the tab order.
class ControlesPesquisaPorCampo : public ControlesPesquisa
{
    Q_DISABLE_COPY_MOVE(ControlesPesquisaPorCampo)

public:
    PredicadoPesquisa Predicado(const QString &operador, const QString &valor) const;

    QAction *Localizar1;
    korva::ui::RadioButton *RadioMaiuscula = nullptr;
    korva::ui::RadioButton *RadioMinuscula = nullptr;
    korva::ui::RadioButton *RadioIdentico = nullptr;

protected:
    ControlesPesquisaPorCampo(korva::ui::Form &dialogo, const QString &legendaPesquisar,
                              const QString &legendaLocalizar);
    ~ControlesPesquisaPorCampo() = default;

    // From the corner, one under the other or side by side; upper case checked.
    void criaBotoesCaixa(QWidget *parent, const QPoint &origem, bool empilhados);
    TextoPesquisa::ModoCaixa modoCaixa() const;
};
