#include "search/FiltroColunas.h"

#include <QCollator>

#include <algorithm>

FiltroColunas::FiltroColunas(QObject *parent) : QSortFilterProxyModel(parent)
{
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this] {
        if (sourceModel())
            connect(sourceModel(), &QAbstractItemModel::modelAboutToBeReset, this,
                    &FiltroColunas::limpa);
    });
}

void FiltroColunas::filtra(int coluna, const std::optional<Filtro> &filtro)
{
    if (filtro)
        m_filtros.insert(coluna, *filtro);
    else
        m_filtros.remove(coluna);
    invalidateRowsFilter();
    Q_EMIT filtrosMudaram();
}

std::optional<FiltroColunas::Filtro> FiltroColunas::filtro(int coluna) const
{
    const auto achado = m_filtros.constFind(coluna);
    return achado == m_filtros.constEnd() ? std::nullopt : std::optional<Filtro>(*achado);
}

void FiltroColunas::limpa()
{
    if (m_filtros.isEmpty())
        return;
    // Called as the rows are about to be replaced: the reset that follows filters anew.
    m_filtros.clear();
    Q_EMIT filtrosMudaram();
}

QStringList FiltroColunas::valoresDistintos(int coluna) const
{
    QStringList valores;
    const QAbstractItemModel *fonte = sourceModel();
    for (int linha = 0; fonte && linha < fonte->rowCount(); ++linha) {
        const QString valor = texto(linha, coluna);
        if (!valor.isEmpty() && passa(linha, coluna))
            valores.append(valor);
    }
    valores.removeDuplicates();
    QCollator ordem;
    ordem.setNumericMode(true);
    std::ranges::sort(valores, ordem);
    return valores;
}

bool FiltroColunas::filterAcceptsRow(int linha, const QModelIndex &) const
{
    return passa(linha, -1);
}

bool FiltroColunas::passa(int linha, int exceto) const
{
    for (auto filtro = m_filtros.cbegin(); filtro != m_filtros.cend(); ++filtro) {
        if (filtro.key() == exceto)
            continue;
        const QString valor = texto(linha, filtro.key());
        switch (filtro->condicao) {
        case Condicao::Valor:
            if (valor != filtro->valor)
                return false;
            break;
        case Condicao::Vazios:
            if (!valor.isEmpty())
                return false;
            break;
        case Condicao::NaoVazios:
            if (valor.isEmpty())
                return false;
            break;
        }
    }
    return true;
}

QString FiltroColunas::texto(int linha, int coluna) const
{
    return sourceModel()->index(linha, coluna).data(Qt::DisplayRole).toString();
}
