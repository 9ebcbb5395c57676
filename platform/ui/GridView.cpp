#include "platform/ui/GridView.h"

namespace korva::ui {

GridView::GridView(QWidget *parent, const QString &name) : QTableView(parent)
{
    setObjectName(name);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

} // namespace korva::ui
