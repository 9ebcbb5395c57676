#pragma once

#include <QHeaderView>
#include <QSet>

// Column headers that sort when clicked and open a column's filter from the drop-down button at
// their right; the header of a filtered column is marked.
class TitulosFiltraveis final : public QHeaderView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitulosFiltraveis)

public:
    explicit TitulosFiltraveis(QWidget *parent);

    // Where the section's drop-down button is, in the header's viewport; empty without one.
    QRect botaoDoFiltro(int secao) const;
    void setSemFiltro(int secao);
    void setFiltrada(int secao, bool filtrada);
    bool filtrada(int secao) const { return m_filtradas.contains(secao); }

Q_SIGNALS:
    void filtroPedido(int secao);

protected:
    QSize sectionSizeFromContents(int secao) const override;
    void paintSection(QPainter *painter, const QRect &area, int secao) const override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    QRect botaoEm(const QRect &secao) const;

    QSet<int> m_semFiltro;
    QSet<int> m_filtradas;
};
