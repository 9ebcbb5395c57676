#pragma once

#include <QString>

// The text of the statement file ":/sql/labels/<nome>.sql", exactly as stored.
QString TextoComandoEtiqueta(const QString &nome);
