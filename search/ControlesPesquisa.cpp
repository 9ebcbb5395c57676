/*
 * Wires the shared parts of a search dialog so that a choice made by button, menu or key ends in
 * the dialog's modal result. The constructor creates the parts against the dialog it is given, and
 * the two click handlers set mrOk or mrCancel on it. The menu items click the tool bar buttons
 * instead of setting a result themselves, so both routes run through the same handler.
 * preparaJanela is a separate, later step for the derived dialog.
 */
#include "search/ControlesPesquisa.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "search/BarraPesquisa.h"

#include <QAction>

using namespace korva::ui;
using namespace Qt::StringLiterals;

// Members are initialised in their declared order: the tool bar before its buttons, Query before
// DataSource1, PopupMenu1 before its item. m_dialogo comes last, so the initialisers use the
// parameter dialogo.
ControlesPesquisa::ControlesPesquisa(Form &dialogo, const QString &legendaPesquisar)
    : Panel_ToolBar(new BarraPesquisa(&dialogo)), B_OK(Panel_ToolBar->B_OK),
      B_Cancela(Panel_ToolBar->B_Cancela), Query(new korva::db::Query(&dialogo)),
      DataSource1(new korva::db::DataSource(&dialogo, Query)),
      PopupMenu1(new PopupMenu(&dialogo, u"PopupMenu1"_s)),
      Pesquisar1(PopupMenu1->addItem(u"Pesquisar1"_s, legendaPesquisar, QKeySequence(Qt::Key_F3))),
      PopupMenu2(new PopupMenu(&dialogo, u"PopupMenu2"_s)), m_dialogo(dialogo)
{
    Query->setObjectName(u"Query"_s);
    Query->setDatabaseName(u"Data_Base"_s);
    DataSource1->setObjectName(u"DataSource1"_s);

    PopupMenu1->addSeparator()->setObjectName(u"N1"_s);
    OK1 = PopupMenu1->addItem(u"OK1"_s, u"OK"_s, QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addItem(u"Cancela1"_s, u"Cancela"_s, QKeySequence(Qt::Key_Escape));

    korva::ui::connect(B_OK, &SpeedButton::clicked, &dialogo,
                       [this](QObject *sender) { B_OKClick(sender); });
    korva::ui::connect(B_Cancela, &SpeedButton::clicked, &dialogo,
                       [this](QObject *sender) { B_CancelaClick(sender); });
    korva::ui::connect(OK1, &QAction::triggered, &dialogo, [this] { B_OK->click(); });
    korva::ui::connect(Cancela1, &QAction::triggered, &dialogo, [this] { B_Cancela->click(); });
}

void ControlesPesquisa::preparaJanela(const QString &nome, QSize tamanho, FormPosition posicao)
{
    m_dialogo.setObjectName(nome);
    m_dialogo.setCaption(u"Pesquisa "_s);
    m_dialogo.setFont(pointFont(u"MS Sans Serif"_s, 8));
    m_dialogo.setClientSize(tamanho.width(), tamanho.height());
    m_dialogo.setPosition(posicao);
}

void ControlesPesquisa::B_OKClick(QObject *)
{
    m_dialogo.setModalResult(mrOk);
}

void ControlesPesquisa::B_CancelaClick(QObject *)
{
    m_dialogo.setModalResult(mrCancel);
}
