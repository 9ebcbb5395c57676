#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyle>

namespace korva::ui {

// A scroll bar that keeps the picture of its idle look and shows it again while nothing on it
// changed: views re-set their bars' steps on every reset, which repaints them unchanged.
class CachedScrollBar final : public QScrollBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CachedScrollBar)

public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~CachedScrollBar() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Everything the style draws the idle bar from.
    struct Look
    {
        QRect area;
        QStyle::State state;
        Qt::LayoutDirection direction;
        qint64 palette = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int value = 0;
        int singleStep = 0;
        int pageStep = 0;
        bool upsideDown = false;
        const QStyle *style = nullptr;
        qreal scale = 1;

        bool operator==(const Look &) const = default;
    };

    Look m_look;
    QImage m_picture;
    bool m_pressed = false;
};

} // namespace korva::ui
