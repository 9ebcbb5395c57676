#pragma once

class QAbstractItemView;

// Makes the grid fetch its first batch of rows whenever its model starts anew. The view's own
// fetching looks at its first column only, which the search dialogs may hide.
void BuscaPrimeiroLoteAoReiniciar(QAbstractItemView &grade);
