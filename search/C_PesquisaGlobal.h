#pragma once

#include "platform/ui/Form.h"

#include <QList>
#include <QVariant>

class BarraPesquisa;
class GradePesquisa;
class QAbstractItemView;
class QAction;
class QLineEdit;

namespace korva::db {
class DataSource;
class Query;
} // namespace korva::db
namespace korva::ui {
class Label;
class Panel;
class PopupMenu;
class RadioButton;
class SpeedButton;
} // namespace korva::ui

// The first generation of the search dialogs: the caller loads Query with its own SQL, which
// binds the search pattern as WordSearch when the search row is offered.
class TF_PesquisaGlobal : public korva::ui::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_PesquisaGlobal)

public:
    explicit TF_PesquisaGlobal(QWidget *owner = nullptr);

    // The value of field ResultField (1-based) of the accepted row, or null on cancel.
    QVariant Open();
    // Field index (1-based) of the last accepted row; throws std::out_of_range for any other
    // index, every index before the first accepted choice.
    QVariant GetResults(qint32 index) const;

    qint32 ResultField = 1;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    BarraPesquisa *Panel_ToolBar;
    korva::ui::SpeedButton *B_OK;
    korva::ui::SpeedButton *B_Cancela;
    korva::ui::Panel *Panel1;
    korva::ui::Label *Label1;
    korva::ui::RadioButton *RadioButton1;
    korva::ui::RadioButton *RadioButton2;
    korva::ui::RadioButton *RadioButton3;
    QLineEdit *Word_Search;
    korva::ui::SpeedButton *B_Pesquisa;
    korva::db::Query *Query;
    korva::db::DataSource *DataSource1;
    GradePesquisa *DBGrid1;
    korva::ui::PopupMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;
    korva::ui::PopupMenu *PopupMenu2;
    QAction *Pesquisar2;

    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);
    void B_PesquisaClick(QObject *Sender);
    void Pesquisar2Click(QObject *Sender);
    void FormShow(QObject *Sender);

private:
    void defineParametroPesquisa();

    QList<QVariant> Results;
};

// The single instance, from the module's load to LibExit; null outside that time.
extern TF_PesquisaGlobal *F_PesquisaGlobal;

// Orders a grid whose data set is a query by the clicked column, ascending and descending in
// turn, keeping the query's filter and parameter values; a rejected order restores the text.
void OrdenaGridPorColuna(QAbstractItemView *grid, int coluna);
