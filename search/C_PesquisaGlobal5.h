#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Forward.h"
#include "search/ControlesPesquisaPorCampo.h"
#include "search/pgStyle.h"

#include <QVariant>

class GradePesquisa;
class QComboBox;
class QLineEdit;

// The grid generation of the search dialogs: the caller's SQL wrapped, an initial order, hidden
// ROWID columns, a search that accepts at once when it finds exactly one row.
class TF_PesquisaGlobal5 : public korva::ui::Form, public ControlesPesquisaPorCampo
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_PesquisaGlobal5)

public:
    explicit TF_PesquisaGlobal5(QWidget *owner = nullptr);

    // The value of field ResultField (1-based, ROWID counted) of the accepted row; null on cancel.
    // A database error while the query opens leaves here and no window shows.
    QVariant Open(const QString &SQL, qint32 ResultField, qint32 DefaultField,
                  qint32 DefaultOperator, pgStyle Style, const QString &OrderField);

    qint32 ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    korva::ui::SpeedButton *B_Localiza;
    korva::ui::SpeedButton *B_Tabela;
    korva::ui::Panel *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    GradePesquisa *DBGrid1;

    void B_LocalizaClick(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void Localizar1Click(QObject *Sender);
    void DBGrid1TitleClick(int coluna);
    void FormShow(QObject *Sender);

private:
    void QueryAfterOpen();

    bool m_pesquisaOferecida = false;
};

// The single instance, from the module's load to LibExit; null outside that time.
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
