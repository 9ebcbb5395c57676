/*
 * Builds a grid of the storage movements of a box on top of a query that it prepares but does not
 * open. The opener supplies what the statement needs and opens Q_Enderecamento before showing the
 * screen, otherwise the grid has no rows to show.
 */
#include "labels/U_ConsultaEtiquetaEnderecamento.h"

#include "labels/GradeConsulta.h"
#include "labels/Statements.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DockLayout.h"

using namespace Qt::StringLiterals;

// The data source takes the query as an argument, so the query must stay declared before it in the
// class.
TF_ConsultaEtiquetaEnderecamento::TF_ConsultaEtiquetaEnderecamento(QWidget *owner)
    : TF_Single_Form5(owner), Q_Enderecamento(new korva::db::Query(this)),
      dsEnderecamento(new korva::db::DataSource(this, Q_Enderecamento)),
      cxGrid1(new GradeConsulta(this, u"cxGrid1"_s, u"grdEnderecamento"_s))
{
    setObjectName(u"F_ConsultaEtiquetaEnderecamento"_s);
    setCaption(u"Movimentação de Endereçamento"_s);
    setClientSize(774, 383);

    Q_Enderecamento->setObjectName(u"Q_Enderecamento"_s);
    Q_Enderecamento->setDatabaseName(u"Data_Base"_s);
    Q_Enderecamento->setSql(korva::labels::statements().text(u"Q_Enderecamento"_s));
    dsEnderecamento->setObjectName(u"dsEnderecamento"_s);

    // The widths add up to 134 + 141 + 178 + 193 + 126 = 772, two less than the client width of
    // 774.
    cxGrid1->setColunas({
        {u"grdEnderecamentoColumn1"_s, u"Data Entrada"_s, u"DATA_ENTRADA"_s, 134},
        {u"grdEnderecamentoColumn2"_s, u"Data Saída"_s, u"DATA_SAIDA"_s, 141},
        {u"grdEnderecamentoColumn3"_s, u"Câmara"_s, u"DESCRICAO_CAMARA"_s, 178},
        {u"grdEnderecamentoColumn4"_s, u"Endereço"_s, u"DESCRICAO_ENDERECO"_s, 193},
        {u"grdEnderecamentoColumn5"_s, u"Usuário"_s, u"USUARIO"_s, 126},
    });
    cxGrid1->setDataSource(dsEnderecamento);
    korva::ui::DockLayout::dock(cxGrid1, korva::ui::Dock::Client);
}
