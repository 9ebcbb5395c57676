/*
 * Gives a screen its exit paths and its Enter-key navigation. The button's click closes the form,
 * and the menu entry goes through that same click. The form's own events reach the virtual
 * handlers through small lambdas set in the constructor, so a derived screen that overrides a
 * handler replaces this step unless it calls it.
 */
#include "screens/C_Form5.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace korva::ui;
using namespace Qt::StringLiterals;

namespace {

bool isMultiLineText(const QWidget *control)
{
    // A null control fails both casts and gives false, so no check is needed before the call.
    return qobject_cast<const QPlainTextEdit *>(control) ||
           qobject_cast<const QTextEdit *>(control);
}

// The grid library's view, or an editor open inside one.
bool isInGridView(const QWidget *control)
{
    // The walk starts at the control itself, so a focused view matches at once; an open editor
    // matches through one of its parents.
    for (const QWidget *widget = control; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const GridView *>(widget))
            return true;
    }
    return false;
}

} // namespace

// PopupMenu3 must stay declared before Sair1 in the header: members are initialised in that order,
// and Sair1 is created by calling the menu.
TF_Single_Form5::TF_Single_Form5(QWidget *owner)
    : TF_Global_Form5(owner), B_Sair(new SpeedButton(ToolBar1, u"B_Sair"_s)),
      PopupMenu3(new PopupMenu(this, u"PopupMenu3"_s)),
      Sair1(PopupMenu3->addItem(u"Sair1"_s, u"&Sair"_s, QKeySequence(Qt::Key_Escape)))
{
    setObjectName(u"F_Single_Form5"_s);
    setBorderStyle(BorderStyle::Sizeable);
    setBorderIcons(BorderIcon::SystemMenu | BorderIcon::Minimize);
    // Replaces the white text colour that the base constructor has just set.
    setTextColor(this, clBlack());
    setKeyPreview(true);
    PopupMenu3->attachTo(this);

    B_Sair->setCaption(u"&Sair"_s);
    B_Sair->setFlat(true);
    B_Sair->setNumGlyphs(2);
    B_Sair->setFont(pointFont(u"MS Sans Serif"_s, 8, FontStyle::Bold));
    setTextColor(B_Sair, clNavy());
    B_Sair->setHint(u"Fechar a tela"_s);
    B_Sair->resize(65, 26);
    ToolBar1->addControl(B_Sair);

    korva::ui::connect(B_Sair, &SpeedButton::clicked, this, &TF_Single_Form5::B_SairClick);
    korva::ui::connect(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    setOnCreate([this](QObject *sender) { FormCreate(sender); });
    setOnShow([this](QObject *sender) { FormShow(sender); });
    setOnDestroy([this](QObject *sender) { FormDestroy(sender); });
    setOnKeyPress([this](QObject *sender, QChar &key) { FormKeyPress(sender, key); });
}

void TF_Single_Form5::B_SairClick(QObject *)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject *)
{
    B_Sair->click();
}

void TF_Single_Form5::FormCreate(QObject *)
{
    ModuleApplication::processMessages();
}

void TF_Single_Form5::FormShow(QObject *) {}

void TF_Single_Form5::FormDestroy(QObject *) {}

void TF_Single_Form5::FormKeyPress(QObject *, QChar &Key)
{
    if (Key != u'\r')
        return;
    QWidget *control = activeControl();
    if (auto *grid = qobject_cast<DataGrid *>(control)) {
        // Not swallowed: the grid goes on to handle Enter itself.
        const int next = grid->selectedIndex() + 1;
        // With 4 columns, index 2 moves to 3, and 3 wraps round to 0.
        grid->setSelectedIndex(next < grid->columnCount() ? next : 0);
        return;
    }
    if (isMultiLineText(control) || isInGridView(control))
        return;
    // Emptying the key swallows Enter, unlike the returns above, which leave it for the control.
    Key = QChar();
    selectNext(true);
}
