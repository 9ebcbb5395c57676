#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Forward.h"

// The bare frame of the module's full screens: a white tool bar strip across the top.
class TF_Global_Form5 : public korva::ui::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_Global_Form5)

public:
    explicit TF_Global_Form5(QWidget *owner = nullptr);

    // The frame's components, under the names the screens use.
    korva::ui::Panel *Panel_ToolBar;
    korva::ui::Bevel *Bevel_Panel;
    korva::ui::Panel *Panel_TopToolBar;
    korva::ui::ToolBar *ToolBar1;
    korva::ui::Panel *Panel_Separator_1;
};
