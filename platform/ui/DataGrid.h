#pragma once

#include <QTableView>

namespace korva::ui {

// The classic data grid: a table over a model, with a selected column that Enter advances.
class DataGrid : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataGrid)

public:
    explicit DataGrid(QWidget *parent, const QString &name = {});

    int selectedIndex() const;
    // Selects the column in the current row (the first row when there is none).
    void setSelectedIndex(int column);
    int columnCount() const;
};

} // namespace korva::ui
