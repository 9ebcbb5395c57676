#pragma once

class QAbstractItemView;

// Rows fetched at a time: a screenful and some, so that the first rows come without waiting for
// rows nobody sees yet.
inline constexpr int LinhasPorLote = 64;

// Makes the grid fetch its first batch of rows whenever its model starts anew. The view's own
// fetching looks at its first column only, which the search dialogs may hide.
void BuscaPrimeiroLoteAoReiniciar(QAbstractItemView &grade);
