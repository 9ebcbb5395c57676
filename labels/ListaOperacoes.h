#pragma once

#include <QListView>
#include <QPointer>
#include <QRegion>

namespace korva::db {
class DataSource;
class QueryTableModel;
} // namespace korva::db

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
    void doItemsLayout() override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void buscarPaineisVisiveis();
    void seguirLinhaAtual();
    QRegion areaDosPaineis() const;
    template <typename Passo> void trocarFoco(Passo passo);

    korva::db::QueryTableModel *m_modelo;
    QPointer<korva::db::DataSource> m_dataSource;
    QMetaObject::Connection m_linhaAtual;
    bool m_movendoDataSet = false;
    // Where the panels showed before the last reset, until the new panels are laid out.
    QRegion m_paineisAntesDoReset;
    bool m_resetPendente = false;
    int m_layouts = 0;
};
