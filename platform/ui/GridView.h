#pragma once

#include <QTableView>

namespace korva::ui {

// The inner control of the grid library's table views; it handles Enter itself.
class GridView : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridView)

public:
    explicit GridView(QWidget *parent, const QString &name = {});

    // What the grid shows while it has no rows: the active grid localizer's text, else the
    // built-in one.
    static QString noDataText();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace korva::ui
