/*
 * Shows the traceability rows of one box in a grid, driven by a single parameterised query. The
 * constructor wires query, data source and grid together once, and exibirDetalhes then refills
 * them for each box and decides between the modal screen and a warning. The weight format is
 * applied from the query's after-open event, so it follows each successful opening.
 */
#include "labels/U_ConsultaEtiquetaDetalhe.h"

#include "labels/GradeConsulta.h"
#include "labels/Statements.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageDialog.h"

using namespace Qt::StringLiterals;
namespace nomes = korva::labels::nomes;

// The data source is built from the query, which works because members are initialised in the
// order of their declaration in the class, not in the order of this list. Keep the query declared
// first.
TF_ConsultaEtiquetaDetalhe::TF_ConsultaEtiquetaDetalhe(QWidget *owner)
    : TF_Single_Form5(owner), Q_LoteEntradaDetalhe(new korva::db::Query(this)),
      DS_LoteEntradaDetalhe(new korva::db::DataSource(this, Q_LoteEntradaDetalhe)),
      cxGridPrincipal(new GradeConsulta(this, u"cxGridPrincipal"_s, u"cxGridPrincipalDBTV"_s))
{
    setObjectName(u"F_ConsultaEtiquetaDetalhe"_s);
    setCaption(u"Detalhes Rastreabilidade"_s);
    setClientSize(538, 276);

    Q_LoteEntradaDetalhe->setObjectName(u"Q_LoteEntradaDetalhe"_s);
    Q_LoteEntradaDetalhe->setDatabaseName(u"Data_Base"_s);
    Q_LoteEntradaDetalhe->setSql(korva::labels::statements().text(u"Q_LoteEntradaDetalhe"_s));
    Q_LoteEntradaDetalhe->setAfterOpen([this](korva::db::Query *sender) {
        korva::ui::guard(sender, [&] { Q_LoteEntradaDetalheAfterOpen(sender); });
    });
    DS_LoteEntradaDetalhe->setObjectName(u"DS_LoteEntradaDetalhe"_s);

    // The widths add up to 105 + 102 + 247 + 82 = 536, two less than the client width of 538.
    cxGridPrincipal->setColunas({
        {u"cxGridPrincipalDBTVDATA_ABATE"_s, u"Data Abate"_s, u"DATA_ABATE"_s, 105},
        {u"cxGridPrincipalDBTVLOTE_RECEPCAO"_s, u"Lote/Recepção"_s, u"LOTE_RECEPCAO"_s, 102},
        {u"cxGridPrincipalDBTVPROCEDENCIA"_s, u"Procedência"_s, u"PROCEDENCIA"_s, 247},
        {u"cxGridPrincipalDBTVPESO"_s, u"Peso"_s, nomes::Q_LoteEntradaDetalhe::peso, 82},
    });
    cxGridPrincipal->setDataSource(DS_LoteEntradaDetalhe);
    korva::ui::DockLayout::dock(cxGridPrincipal, korva::ui::Dock::Client);
}

void TF_ConsultaEtiquetaDetalhe::exibirDetalhes(double idLoteEntrada, const QDateTime &dataAbate)
{
    // The query stays open after the previous call, whichever branch that call took, so it is
    // closed before the new parameters are set.
    Q_LoteEntradaDetalhe->close();
    Q_LoteEntradaDetalhe->paramByName(nomes::Q_LoteEntradaDetalhe::idLoteEntrada)
        .setAsFloat(idLoteEntrada);
    Q_LoteEntradaDetalhe->paramByName(nomes::Q_LoteEntradaDetalhe::dataAbate).setAsDate(dataAbate);
    Q_LoteEntradaDetalhe->open();
    if (Q_LoteEntradaDetalhe->isEmpty())
        korva::ui::MessageDialog::warning(u"Etiqueta informada não possui detalhes!"_s);
    else
        showModal();
}

void TF_ConsultaEtiquetaDetalhe::Q_LoteEntradaDetalheAfterOpen(korva::db::Query *DataSet)
{
    // The 0.000 part asks for at least one digit before the decimal mark and exactly three after
    // it, so a weight of half a unit still shows a leading zero.
    DataSet->fieldByName(nomes::Q_LoteEntradaDetalhe::peso).setDisplayFormat(u"##,###,##0.000"_s);
}
