#pragma once

#include "platform/db/Forward.h"
#include "screens/C_Form5.h"

#include <QDateTime>

class GradeConsulta;

// Where the meat of a box came from: slaughter dates, lots or receptions, origin and weight.
class TF_ConsultaEtiquetaDetalhe : public TF_Single_Form5
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_ConsultaEtiquetaDetalhe)

public:
    explicit TF_ConsultaEtiquetaDetalhe(QWidget *owner = nullptr);

    korva::db::Query *Q_LoteEntradaDetalhe;
    korva::db::DataSource *DS_LoteEntradaDetalhe;
    GradeConsulta *cxGridPrincipal;

    // Runs the traceability of the box and shows it modally, or warns that there is none.
    void exibirDetalhes(double idLoteEntrada, const QDateTime &dataAbate);
    void Q_LoteEntradaDetalheAfterOpen(korva::db::Query *DataSet);
};
