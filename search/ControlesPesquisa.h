#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/FormTypes.h"
#include "platform/ui/Forward.h"

#include <QSize>
#include <QString>

class BarraPesquisa;
class QAction;
class QObject;

// What every search dialog is built around: the tool bar with OK and Cancela, the query on the
// shared connection with its data source, and the two context menus, the first holding the
// search item, a separator, OK and Cancela. A dialog derives from it beside its form, as from a
// designer's form class, so it stays a plain form whose own controls are created after these.
class ControlesPesquisa
{
    Q_DISABLE_COPY_MOVE(ControlesPesquisa)

public:
    BarraPesquisa *Panel_ToolBar;
    korva::ui::SpeedButton *B_OK;
    korva::ui::SpeedButton *B_Cancela;
    korva::db::Query *Query;
    korva::db::DataSource *DataSource1;
    korva::ui::PopupMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;
    korva::ui::PopupMenu *PopupMenu2;

    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);

protected:
    ControlesPesquisa(korva::ui::Form &dialogo, const QString &legendaPesquisar);
    ~ControlesPesquisa() = default;

    // Names, titles, sizes and places the window. Called once the dialog's own controls exist:
    // its grid takes its row height from the font it is created under.
    void preparaJanela(const QString &nome, QSize tamanho, korva::ui::FormPosition posicao);

private:
    korva::ui::Form &m_dialogo;
};
