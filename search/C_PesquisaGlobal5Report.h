#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Forward.h"
#include "search/ControlesPesquisaPorCampo.h"
#include "search/pgStyle.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class GradeRelatorio;
class QComboBox;
class QLineEdit;

// What a caller of the multi-select dialog fills before every call; reset on every way out.
struct TParametrosPesquisa
{
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

// The search dialog of report filters: rows marked in a tick column, an active/inactive filter,
// inactive rows in red; it returns the chosen values as a list of texts.
class TF_PesquisaGlobal5Report : public korva::ui::Form, public ControlesPesquisaPorCampo
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_PesquisaGlobal5Report)

public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner = nullptr);

    // The chosen values, owned by the caller; null on cancel or when the dialog could not be
    // prepared, the list filled so far when building it failed.
    std::unique_ptr<QStringList> Open();

    TParametrosPesquisa parametrosPesquisa;

    korva::ui::SpeedButton *B_Localiza;
    korva::ui::SpeedButton *B_Tabela;
    korva::ui::Panel *Panel1;
    korva::ui::Panel *Panel4;
    korva::ui::Panel *Panel3;
    korva::ui::Panel *Panel5;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    korva::ui::Panel *pnlAtivo;
    korva::ui::CheckBox *chkAtivos;
    korva::ui::CheckBox *chkInativos;
    GradeRelatorio *cxGrid1;
    korva::ui::Panel *pnlMultiplasSelecao;
    korva::ui::SpeedButton *b_SelecionarTodos;
    korva::ui::SpeedButton *b_DesmarcarTodos;
    korva::ui::SpeedButton *b_InverterSelecao;

    void B_LocalizaClick(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void Localizar1Click(QObject *Sender);
    void chkAtivosClick(QObject *Sender);
    void b_SelecionarTodosClick(QObject *Sender);
    void b_DesmarcarTodosClick(QObject *Sender);
    void b_InverterSelecaoClick(QObject *Sender);
    void cxGrid1DblClick(int linha);
    void FormShow(QObject *Sender);

private:
    enum class Marcacao
    {
        Todas,
        Nenhuma,
        Inverte
    };

    void MontaSqlBase();
    void LimpaParametros();
    void preparaGrade();
    void pesquisa(bool aceitaLinhaUnica);
    void marcaLinhas(Marcacao marcacao);
    void preencheResultado(QStringList &lista);
    QStringList camposDaLinha(int linha) const;

    bool m_ativoMostrado = false;
    bool m_pesquisaDeAbertura = false;
};

// The single instance, from the module's load to LibExit; null outside that time.
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
