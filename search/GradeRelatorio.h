#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/GridView.h"

#include <QStringList>

class FiltroColunas;
class ModeloMarcacao;
class TitulosFiltraveis;

// The multi-select dialog's grid: a tick column, nine data columns and the hidden active-flag
// column over a query, sorted and filtered by its headers on the rows shown, the selected row
// white on dark blue and inactive rows red while the active filter is offered.
class GradeRelatorio final : public korva::ui::GridView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradeRelatorio)

public:
    static constexpr int colunaAtivo = 10;
    static constexpr int colunas = 11;

    GradeRelatorio(QWidget *parent, korva::db::DataSource *fonte);

    // The field each grid column shows, the empty name for none.
    void vinculaCampos(const QStringList &campos);
    ModeloMarcacao *marcacao() const { return m_marcacao; }
    FiltroColunas *filtros() const { return m_ordem; }
    TitulosFiltraveis *titulos() const { return m_titulos; }
    korva::db::QueryTableModel *linhas() const { return m_linhas; }
    // Columns share the grid's width, or each is as wide as its content.
    void setLarguraAutomatica(bool automatica);
    void setDestacaInativos(bool destaca);
    bool destacaInativos() const { return m_destacaInativos; }

    // The query row of a row as the grid shows it, and back.
    int linhaDaConsulta(int linhaExibida) const;
    int linhaExibida(int linhaDaConsulta) const;
    int linhasExibidas() const;
    // The query row that is current in the grid, or -1.
    int linhaAtual() const;
    void setLinhaAtual(int linhaDaConsulta);

Q_SIGNALS:
    void linhaDuplamenteClicada(int linhaDaConsulta);

private:
    // The drop-down of a column's header: all rows, blanks, non-blanks and each value shown.
    void abreFiltro(int coluna);

    korva::db::QueryTableModel *m_linhas;
    ModeloMarcacao *m_marcacao;
    FiltroColunas *m_ordem;
    TitulosFiltraveis *m_titulos;
    bool m_destacaInativos = false;
};
