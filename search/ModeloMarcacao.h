#pragma once

#include "platform/db/Forward.h"

#include <QHash>
#include <QIdentityProxyModel>

// The rows of a query with the marks of its selection column kept here only: ticking a row
// writes 1 or 0 into this copy of its SEL value, never into the database. A new result drops
// every mark.
class ModeloMarcacao final : public QIdentityProxyModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloMarcacao)

public:
    static constexpr int colunaSelecao = 0;

    explicit ModeloMarcacao(korva::db::QueryTableModel *linhas, QObject *parent = nullptr);

    // Whether the selection column is bound to the query's SEL field and can be ticked.
    void setMarcavel(bool marcavel);
    bool marcado(int linha) const;
    void marca(int linha, bool marcado);
    // Ticks or clears the row, as a click in its selection cell does.
    void inverte(int linha);
    // Fetches every remaining row of the query.
    void buscaTodas();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    korva::db::QueryTableModel *m_linhas;
    QHash<int, bool> m_marcas;
    bool m_marcavel = false;
};
