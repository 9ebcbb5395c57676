#pragma once

#include <QCheckBox>

namespace korva::ui {

// A check box whose clicked() also fires when code changes its state, so ticking it in code runs
// its click handler as a click by the user does.
class CheckBox final : public QCheckBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckBox)

public:
    explicit CheckBox(QWidget *parent, const QString &name = {});

protected:
    void nextCheckState() override;
    // Disabled: a grey box and tick, the caption embossed.
    void paintEvent(QPaintEvent *event) override;

private:
    void emitProgrammaticClick(bool checked);

    bool m_userToggling = false;
};

} // namespace korva::ui
