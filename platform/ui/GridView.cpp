#include "platform/ui/GridView.h"

#include "platform/i18n/GridLocalizer.h"

#include <QPainter>

namespace korva::ui {

GridView::GridView(QWidget *parent, const QString &name) : QTableView(parent)
{
    setObjectName(name);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

QString GridView::noDataText()
{
    return i18n::GridLocalizer::translate(QStringLiteral("GridNoDataInfoText"),
                                          QStringLiteral("<No data to display>"));
}

void GridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (model() && model()->rowCount(rootIndex()) > 0)
        return;
    // Centred across the data area, a line below its top, as the grid library writes it.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const QRect line(0, 0, viewport()->width(), fontMetrics().height() * 2);
    painter.drawText(line, Qt::AlignCenter, noDataText());
}

} // namespace korva::ui
