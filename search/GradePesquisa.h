#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/DataGrid.h"

// The search dialogs' read-only data grid: bold, hot-tracked titles that sort when clicked,
// resizable columns, rows fetched as it scrolls, and the query's current row following the
// grid's.
class GradePesquisa final : public korva::ui::DataGrid
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradePesquisa)

public:
    GradePesquisa(QWidget *parent, korva::db::DataSource *fonte);

    korva::db::QueryTableModel *modelo() const { return m_modelo; }
    // Hides the columns whose field name in upper case is ROWID.
    void escondeRowid();

Q_SIGNALS:
    void tituloClicado(int coluna);
    void linhaDuplamenteClicada();

private:
    void segueLinhaAtual(const QModelIndex &atual);
    void focaRegistroDaConsulta();

    korva::db::QueryTableModel *m_modelo;
};
