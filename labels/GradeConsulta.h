#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/GridView.h"

#include <QList>
#include <QString>

// A read-only table view of a data source in the "Windows Standard" look, its columns fitted to
// its width in the proportions of their designed widths. Rows come from the query as it scrolls.
class GradeConsulta final : public korva::ui::GridView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradeConsulta)

public:
    struct Coluna
    {
        QString nome;
        QString titulo;
        QString campo;
        int largura;
    };

    GradeConsulta(QWidget *parent, const QString &name, const QString &nomeVisao);

    void setDataSource(korva::db::DataSource *source);
    void setColunas(const QList<Coluna> &colunas);
    const QList<Coluna> &colunas() const { return m_colunas; }
    // The column of that name, or -1.
    int indiceColuna(const QString &nome) const;
    korva::db::QueryTableModel *modelo() const { return m_modelo; }

protected:
    bool viewportEvent(QEvent *event) override;

private:
    void aplicarEstilo();
    void ajustarColunas();
    // The data set's current record is the grid's focused row, as in a data-aware grid.
    void focarRegistroAtual();

    korva::db::QueryTableModel *m_modelo;
    QList<Coluna> m_colunas;
};
