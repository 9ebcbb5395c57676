#include "platform/ui/DataGrid.h"

namespace korva::ui {

DataGrid::DataGrid(QWidget *parent, const QString &name) : QTableView(parent)
{
    setObjectName(name);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int DataGrid::selectedIndex() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void DataGrid::setSelectedIndex(int column)
{
    if (!model() || column < 0 || column >= columnCount())
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    setCurrentIndex(model()->index(row, column));
}

int DataGrid::columnCount() const
{
    return model() ? model()->columnCount(rootIndex()) : 0;
}

} // namespace korva::ui
