/*
 * Builds the search dialogs' button strip and docks it at the top of its parent. The constructor
 * creates the panels, the tool bar and the buttons in its initializer list, then sizes and docks
 * the strip's parts, and adds the controls to ToolBar2 last. The dialogs reach the buttons through
 * the public members and hide those they do not use.
 */
#include "search/BarraPesquisa.h"

#include "platform/ui/Bevel.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

using namespace korva::ui;
using namespace Qt::StringLiterals;

namespace {

Panel *painelBranco(QWidget *parent, const QString &nome)
{
    auto *painel = new Panel(parent, nome);
    painel->setBevelOuter(BevelCut::None);
    painel->setColor(clWhite());
    return painel;
}

SpeedButton *botao(ToolBar *barra, const QString &nome, const QString &legenda)
{
    auto *b = new SpeedButton(barra, nome);
    b->setCaption(legenda);
    b->setFlat(true);
    b->setFont(pointFont(u"MS Sans Serif"_s, 8, FontStyle::Bold));
    setTextColor(b, clNavy());
    b->resize(70, 26);
    return b;
}

} // namespace

// Members are built in the order of the header, so ToolBar2 must stay declared before the buttons
// and Panel2, which take it as their parent.
BarraPesquisa::BarraPesquisa(QWidget *parent)
    : Panel(parent, u"Panel_ToolBar"_s),
      Panel_TopToolBar(painelBranco(this, u"Panel_TopToolBar"_s)),
      ToolBar2(new ToolBar(this, u"ToolBar2"_s)), Bevel_Panel(new Bevel(this, u"Bevel_Panel"_s)),
      B_OK(botao(ToolBar2, u"B_OK"_s, u"&OK"_s)),
      B_Cancela(botao(ToolBar2, u"B_Cancela"_s, u"&Cancela"_s)),
      Panel2(painelBranco(ToolBar2, u"Panel2"_s)),
      B_Localiza(botao(ToolBar2, u"B_Localiza"_s, u"&Localizar"_s)),
      B_Tabela(botao(ToolBar2, u"B_Tabela"_s, u"&Tabela"_s))
{
    setBevelOuter(BevelCut::None);
    setColor(clWhite());
    // The height is the sum of the docked parts: 5 for Panel_TopToolBar, 29 for ToolBar2 and 3 for
    // Bevel_Panel make 37.
    resize(parent->width(), 37);
    DockLayout::dock(this, Dock::Top);

    Bevel_Panel->setShape(BevelShape::BottomLine);
    Bevel_Panel->resize(width(), 3);
    DockLayout::dock(Bevel_Panel, Dock::Bottom);
    Panel_TopToolBar->resize(width(), 5);
    DockLayout::dock(Panel_TopToolBar, Dock::Top);

    ToolBar2->setColor(clWhite());
    ToolBar2->setButtonHeight(26);
    ToolBar2->resize(width(), 29);
    DockLayout::dock(ToolBar2, Dock::Top);

    ToolBar2->addControl(B_OK);
    ToolBar2->addControl(B_Cancela);
    ToolButton2 = ToolBar2->addDivider(u"ToolButton2"_s, 8);
    Panel2->resize(1, 26);
    ToolBar2->addControl(Panel2);
    ToolBar2->addControl(B_Localiza);
    ToolBar2->addControl(B_Tabela);
    B_Localiza->setHint(u"Localiza um registro"_s);
    // Starts disabled because the search word starts empty; the dialogs that use this button
    // enable it from Word_Search's textChanged.
    B_Localiza->setEnabled(false);
    B_Tabela->hide();
}
