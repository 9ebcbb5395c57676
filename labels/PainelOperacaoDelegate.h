#pragma once

#include <QStyledItemDelegate>

// Paints one history row as its record panel: the grey top bar with sequence, date, operation and
// weight, and the detail lines below. The row's fields are the model's columns, named by their
// horizontal headers.
class PainelOperacaoDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelOperacaoDelegate)

public:
    explicit PainelOperacaoDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // What the panel's text control of that name shows for the row.
    static QString textoDoControle(const QModelIndex &index, const QString &nomeControle);

private:
    static void pintarMoldura(QPainter *painter, const QStyleOptionViewItem &option,
                              const QRect &painel);
};
