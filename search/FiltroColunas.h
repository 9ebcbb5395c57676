#pragma once

#include <QHash>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <optional>

// The rows of the multi-select grid in the order its headers chose, less those that a header's
// filter hides. Filters of several columns combine; a new result drops them all.
class FiltroColunas final : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiltroColunas)

public:
    enum class Condicao
    {
        Valor,
        Vazios,
        NaoVazios
    };

    struct Filtro
    {
        Condicao condicao = Condicao::Valor;
        QString valor;
    };

    explicit FiltroColunas(QObject *parent = nullptr);

    // No filter: every row, as far as this column goes.
    void filtra(int coluna, const std::optional<Filtro> &filtro);
    std::optional<Filtro> filtro(int coluna) const;
    void limpa();

    // The distinct texts the column shows among the rows that the other columns' filters let
    // through, blanks left out, in the order a person reads them (numbers by value).
    QStringList valoresDistintos(int coluna) const;

Q_SIGNALS:
    void filtrosMudaram();

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &pai) const override;

private:
    bool passa(int linha, int exceto) const;
    QString texto(int linha, int coluna) const;

    QHash<int, Filtro> m_filtros;
};
