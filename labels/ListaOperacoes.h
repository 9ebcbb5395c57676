#pragma once

#include "platform/db/Forward.h"

#include <QListView>
#include <QPointer>

// The record-panel list of the box history: one panel per row of its data source, three to the
// visible height, read-only. Its current panel and the data set's current row follow each other.
class ListaOperacoes final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListaOperacoes)

public:
    static constexpr int paineisVisiveis = 3;

    explicit ListaOperacoes(QWidget *parent, const QString &name = {});
    ~ListaOperacoes() override;

    void setDataSource(korva::db::DataSource *dataSource);
    korva::db::DataSource *dataSource() const;
    // The panels the list holds now (the rows fetched so far).
    int quantidadePaineis() const;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void buscarPaineisVisiveis();
    void seguirLinhaAtual();

    korva::db::QueryTableModel *m_modelo;
    QPointer<korva::db::DataSource> m_dataSource;
    QMetaObject::Connection m_linhaAtual;
    bool m_movendoDataSet = false;
};
