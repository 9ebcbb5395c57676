#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Forward.h"
#include "search/ControlesPesquisa.h"

#include <QList>
#include <QVariant>

class GradePesquisa;
class QAbstractItemView;
class QLineEdit;

// The first generation of the search dialogs: the caller loads Query with its own SQL, which
// binds the search pattern as WordSearch when the search row is offered.
class TF_PesquisaGlobal : public korva::ui::Form, public ControlesPesquisa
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

    korva::ui::Panel *Panel1;
    korva::ui::Label *Label1;
    korva::ui::RadioButton *RadioButton1;
    korva::ui::RadioButton *RadioButton2;
    korva::ui::RadioButton *RadioButton3;
    QLineEdit *Word_Search;
    korva::ui::SpeedButton *B_Pesquisa;
    GradePesquisa *DBGrid1;
    QAction *Pesquisar2;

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
