#pragma once

#include "devices/TParametrizacaoPeriferico.h"

#include <QString>

// Parity named by a database text, compared after upper-casing; unknown texts are ppEspaco.
TParidadePeriferico ParidadeDoTexto(const QString &texto);
// Flow control named by a database text, compared after upper-casing; unknown texts are cfNenhum.
TControleFluxo ControleFluxoDoTexto(const QString &texto);

// The record as the loader sets it before it queries.
TParametrizacaoPeriferico ParametrizacaoInicial();

// The parameter statement: itemBalanca 0 asks for the default item, otherwise for that item.
QString ComandoParametrizacaoPeriferico(qint32 itemBalanca);

// Fills parametrizacao from the workstation's parameter rows on Data_Base.
void CarregarParametrizacaoPeriferico(qint32 codigoEmpresa, const QString &nomeEstacao,
                                      qint32 itemBalanca,
                                      TParametrizacaoPeriferico &parametrizacao);
void CarregarParametrizacaoPeriferico(qint32 codigoEmpresa, const QString &nomeEstacao,
                                      TParametrizacaoPeriferico &parametrizacao);
