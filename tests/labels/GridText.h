#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QStringList>
#include <QTest>
#include <QWidget>

// What a grid shows: one line per row, its cells' texts joined by " | ".
inline QStringList rowTexts(const QAbstractItemView *grade)
{
    const QAbstractItemModel *modelo = grade->model();
    QStringList linhas;
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        QStringList celulas;
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
            celulas << modelo->index(linha, coluna).data().toString();
        linhas << celulas.join(u" | ");
    }
    return linhas;
}

// The column captions as the header shows them.
inline QStringList columnCaptions(const QAbstractItemView *grade)
{
    const QAbstractItemModel *modelo = grade->model();
    QStringList titulos;
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
        titulos << modelo->headerData(coluna, Qt::Horizontal).toString();
    return titulos;
}

// Lets a shown window lay out its grid, which fetches the rows it has room for; false when it
// does not settle.
inline bool waitForTheGridToSettle(QWidget *janela, const QAbstractItemView *grade)
{
    return QTest::qWaitForWindowExposed(janela) &&
           QTest::qWaitFor([grade] { return !grade->model()->canFetchMore({}); }, 2000);
}
