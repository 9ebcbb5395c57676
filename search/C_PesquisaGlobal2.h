#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Forward.h"
#include "search/ControlesPesquisaPorCampo.h"
#include "search/pgStyle.h"

#include <QVariant>

class GradePesquisa;
class QComboBox;
class QLineEdit;

// The second generation of the search dialogs: the caller's SQL wrapped, searched by a chosen
// field, operator, word and case mode, ordered by a clicked title.
class TF_PesquisaGlobal2 : public korva::ui::Form, public ControlesPesquisaPorCampo
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_PesquisaGlobal2)

public:
    explicit TF_PesquisaGlobal2(QWidget *owner = nullptr);

    // The value of field ResultField (1-based) of the accepted row; null on cancel. A database
    // error while the query opens leaves here and no window shows.
    QVariant Open(const QString &SQL, qint32 ResultField, qint32 DefaultField,
                  qint32 DefaultOperator, pgStyle Style);

    qint32 ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    korva::ui::Panel *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    korva::ui::SpeedButton *B_Pesquisa;
    GradePesquisa *DBGrid1;

    void B_PesquisaClick(QObject *Sender);
    void Localizar1Click(QObject *Sender);
    void DBGrid1TitleClick(int coluna);
    void FormShow(QObject *Sender);

private:
    bool m_pesquisaOferecida = false;
};

// The single instance, from the module's load to LibExit; null outside that time.
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
