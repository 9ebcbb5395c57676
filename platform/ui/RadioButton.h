#pragma once

#include <QRadioButton>

namespace korva::ui {

// A radio button whose clicked() also fires when code checks it.
class RadioButton final : public QRadioButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RadioButton)

public:
    explicit RadioButton(QWidget *parent, const QString &name = {});

protected:
    void nextCheckState() override;

private:
    void emitProgrammaticClick(bool checked);

    bool m_userToggling = false;
};

} // namespace korva::ui
