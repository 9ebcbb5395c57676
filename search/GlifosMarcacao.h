#pragma once

#include <QPixmap>

// The pictures of the multi-select dialog's marking buttons.
QPixmap GlifoSelecionarTodos();
QPixmap GlifoDesmarcarTodos();
QPixmap GlifoInverterSelecao();
