#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/Panel.h"

// The search dialogs' white tool bar strip: OK, Cancela and, for the later generations, Localizar.
class BarraPesquisa final : public korva::ui::Panel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraPesquisa)

public:
    explicit BarraPesquisa(QWidget *parent);

    korva::ui::Panel *Panel_TopToolBar;
    korva::ui::ToolBar *ToolBar2;
    korva::ui::Bevel *Bevel_Panel;
    korva::ui::SpeedButton *B_OK;
    korva::ui::SpeedButton *B_Cancela;
    QWidget *ToolButton2 = nullptr;
    korva::ui::Panel *Panel2;
    korva::ui::SpeedButton *B_Localiza;
    korva::ui::SpeedButton *B_Tabela;
};
