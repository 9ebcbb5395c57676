#include "platform/ui/RadioButton.h"

namespace korva::ui {

RadioButton::RadioButton(QWidget *parent, const QString &name) : QRadioButton(parent)
{
    setObjectName(name);
    QObject::connect(this, &QAbstractButton::toggled, this, &RadioButton::emitProgrammaticClick);
}

void RadioButton::nextCheckState()
{
    m_userToggling = true;
    QRadioButton::nextCheckState();
    m_userToggling = false;
}

void RadioButton::emitProgrammaticClick(bool checked)
{
    // Only becoming checked is a click; the button losing the check to another is not.
    if (checked && !m_userToggling)
        Q_EMIT clicked(checked);
}

} // namespace korva::ui
