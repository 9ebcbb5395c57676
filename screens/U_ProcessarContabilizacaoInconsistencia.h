/*
 * Declares a form that holds a query with its data source, a grid with a total label, and a report
 * with its own pipeline. The constructor opens the query, so an exception there means that no form
 * exists and the destructor body does not run.
 */
#pragma once

#include "platform/db/Forward.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Forward.h"
#include "screens/C_Form5.h"

#include <QString>

class QLabel;

// The accounting inconsistencies recorded after a failed posting, in a grid and a printed report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_ProcessarContabilizacaoInconsistencia)

public:
    // Opens Q_Inconsistencia; a failure leaves here.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QWidget *ToolButton1;
    korva::ui::SpeedButton *B_Imprime;
    korva::db::Query *Q_Inconsistencia;
    korva::db::DataSource *DS_Inconsistencia;
    QWidget *cxGrid1;
    korva::ui::GridView *cxGrid1DBTableView1;
    korva::db::QueryTableModel *cxGrid1Model;
    QLabel *cxGrid1Total;
    // Held by value, unlike the pointer members above, so both live exactly as long as the form.
    // Members die in reverse order: Relatorio goes before Q_Relatorio.
    korva::report::DataSourcePipeline Q_Relatorio;
    korva::report::Report Relatorio;
    korva::report::ReportElement *pplbEmpresa;
    korva::report::ReportElement *pplbPeriodo;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormShow(QObject *Sender) override;
    void B_ImprimeClick(QObject *Sender);
    void RelatorioBeforePrint(QObject *Sender);
    void FormCreate(QObject *Sender) override;

private:
    void criarBotaoImprime();
    void criarGrade();
    void montarRelatorio();
    void atualizarTotal();
    void posicionarTotal();
};
