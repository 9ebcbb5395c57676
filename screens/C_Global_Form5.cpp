/*
 * Builds the strip at the top of a screen: an outer panel that holds a bevel line, a thin spacer
 * panel and the tool bar. The constructor creates the widgets parent first, then sizes and docks
 * them. Screens derived from this one add their own buttons to ToolBar1 afterwards.
 */
#include "screens/C_Global_Form5.h"

#include "platform/ui/Bevel.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ToolBar.h"

using namespace korva::ui;
using namespace Qt::StringLiterals;

namespace {

Panel *whitePanelWithoutBevel(QWidget *parent, const QString &name)
{
    auto *panel = new Panel(parent, name);
    panel->setBevelOuter(BevelCut::None);
    panel->setColor(clWhite());
    return panel;
}

} // namespace

// The initialisers depend on the header's declaration order: Panel_ToolBar is parent to the next
// three, and ToolBar1 to the separator.
TF_Global_Form5::TF_Global_Form5(QWidget *owner)
    : Form(owner), Panel_ToolBar(whitePanelWithoutBevel(this, u"Panel_ToolBar"_s)),
      Bevel_Panel(new Bevel(Panel_ToolBar, u"Bevel_Panel"_s)),
      Panel_TopToolBar(whitePanelWithoutBevel(Panel_ToolBar, u"Panel_TopToolBar"_s)),
      ToolBar1(new ToolBar(Panel_ToolBar, u"ToolBar1"_s)),
      Panel_Separator_1(whitePanelWithoutBevel(ToolBar1, u"Panel_Separator_1"_s))
{
    setObjectName(u"F_Global_Form5"_s);
    setCaption(u"<Inserir um Título>"_s);
    setBorderStyle(BorderStyle::Single);
    setClientSize(398, 210);
    setColor(systemColor(SystemColor::clBtnFace));
    setFont(pointFont(u"MS Sans Serif"_s, 8));
    setTextColor(this, clWhite());
    setPosition(FormPosition::ScreenCenter);

    Panel_ToolBar->resize(width(), 37);
    DockLayout::dock(Panel_ToolBar, Dock::Top);

    Bevel_Panel->setShape(BevelShape::BottomLine);
    Bevel_Panel->resize(width(), 3);
    DockLayout::dock(Bevel_Panel, Dock::Bottom);

    Panel_TopToolBar->resize(width(), 5);
    DockLayout::dock(Panel_TopToolBar, Dock::Top);

    ToolBar1->setColor(clWhite());
    ToolBar1->setFlat(false);
    ToolBar1->setButtonWidth(70);
    // Buttons 26 high below the bar's two-pixel edge end at 28, inside the bar's height of 30.
    ToolBar1->setButtonHeight(26);
    ToolBar1->resize(width(), 30);
    DockLayout::dock(ToolBar1, Dock::Top);

    Panel_Separator_1->resize(1, 26);
    // Added before a derived constructor can add anything, so the separator stays leftmost and the
    // first button starts at 1.
    ToolBar1->addControl(Panel_Separator_1);
}
