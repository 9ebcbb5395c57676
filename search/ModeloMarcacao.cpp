/*
 * Lays ticks over the selection column of a query's rows without touching the source. marcado()
 * looks in the hash first and falls back to the source's own value; data() shows the answer, while
 * setData() and inverte() write through marca(). The hash is keyed by row number, so its entries
 * hold only until the source resets.
 */
#include "search/ModeloMarcacao.h"

#include "platform/db/QueryTableModel.h"

ModeloMarcacao::ModeloMarcacao(korva::db::QueryTableModel *linhas, QObject *parent)
    : QIdentityProxyModel(parent), m_linhas(linhas)
{
    setSourceModel(linhas);
    connect(linhas, &QAbstractItemModel::modelReset, this, [this] { m_marcas.clear(); });
}

void ModeloMarcacao::setMarcavel(bool marcavel)
{
    m_marcavel = marcavel;
}

bool ModeloMarcacao::marcado(int linha) const
{
    const auto marca = m_marcas.constFind(linha);
    if (marca != m_marcas.constEnd())
        return *marca;
    const QVariant valor = m_linhas->data(m_linhas->index(linha, colunaSelecao), Qt::EditRole);
    // Comparing as text ticks both a number 1 and a string "1"; null counts as clear.
    return !valor.isNull() && valor.toString() == QStringLiteral("1");
}

void ModeloMarcacao::marca(int linha, bool marcado)
{
    // A cleared row is stored as false rather than removed, or the source's 1 would show through
    // again.
    m_marcas.insert(linha, marcado);
    const QModelIndex celula = index(linha, colunaSelecao);
    Q_EMIT dataChanged(celula, celula, {Qt::CheckStateRole});
}

void ModeloMarcacao::inverte(int linha)
{
    if (m_marcavel)
        marca(linha, !marcado(linha));
}

void ModeloMarcacao::buscaTodas()
{
    // A fetch that brings nothing (it failed) ends the loop.
    while (m_linhas->canFetchMore({})) {
        const int antes = m_linhas->rowCount();
        m_linhas->fetchMore({});
        if (m_linhas->rowCount() == antes)
            return;
    }
}

QVariant ModeloMarcacao::data(const QModelIndex &index, int role) const
{
    if (index.column() != colunaSelecao || !m_marcavel)
        return QIdentityProxyModel::data(index, role);
    if (role == Qt::CheckStateRole)
        return marcado(index.row()) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::EditRole)
        return marcado(index.row()) ? 1 : 0;
    // Other roles get nothing, so no 1 or 0 is drawn beside the check box.
    return {};
}

bool ModeloMarcacao::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.column() != colunaSelecao || !m_marcavel || role != Qt::CheckStateRole)
        return false;
    marca(index.row(), value.toInt() == Qt::Checked);
    return true;
}
