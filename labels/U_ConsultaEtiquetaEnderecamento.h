#pragma once

#include "platform/db/Forward.h"
#include "screens/C_Form5.h"

class GradeConsulta;

// Every storage address a box was put into and taken out of; its opener runs Q_Enderecamento.
class TF_ConsultaEtiquetaEnderecamento : public TF_Single_Form5
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_ConsultaEtiquetaEnderecamento)

public:
    explicit TF_ConsultaEtiquetaEnderecamento(QWidget *owner = nullptr);

    korva::db::Query *Q_Enderecamento;
    korva::db::DataSource *dsEnderecamento;
    GradeConsulta *cxGrid1;
};
