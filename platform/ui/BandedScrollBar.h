#pragma once

#include <QScrollBar>

namespace korva::ui {

// A scroll bar that paints its idle look in bands of a few rows: the raster engine hands a
// patterned fill taller than that to its thread pool and waits for it, which on a loaded machine
// takes longer than the fill.
class BandedScrollBar final : public QScrollBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BandedScrollBar)

public:
    explicit BandedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~BandedScrollBar() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace korva::ui
