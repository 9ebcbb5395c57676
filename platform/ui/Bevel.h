/*
 * Declares a decorative widget whose look comes from two independent choices, where its lines run
 * and whether they seem sunk or raised; without any setter call it is a lowered box.
 */
#pragma once

#include <QWidget>

namespace korva::ui {

enum class BevelShape
{
    Box,
    Frame,
    TopLine,
    BottomLine,
    LeftLine,
    RightLine,
    // Takes up room but paints nothing.
    Spacer
};
enum class BevelStyle
{
    Lowered,
    Raised
};

// A drawn 3D line or frame without behaviour.
class Bevel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Bevel)

public:
    explicit Bevel(QWidget *parent, const QString &name = {});

    void setShape(BevelShape shape);
    BevelShape shape() const;
    void setStyle(BevelStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BevelShape m_shape = BevelShape::Box;
    BevelStyle m_style = BevelStyle::Lowered;
};

} // namespace korva::ui
