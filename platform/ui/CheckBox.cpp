#include "platform/ui/CheckBox.h"

namespace korva::ui {

CheckBox::CheckBox(QWidget *parent, const QString &name) : QCheckBox(parent)
{
    setObjectName(name);
    QObject::connect(this, &QAbstractButton::toggled, this, &CheckBox::emitProgrammaticClick);
}

void CheckBox::nextCheckState()
{
    m_userToggling = true;
    QCheckBox::nextCheckState();
    m_userToggling = false;
}

void CheckBox::emitProgrammaticClick(bool checked)
{
    // A click by the user emits clicked() itself once the state has changed.
    if (!m_userToggling)
        Q_EMIT clicked(checked);
}

} // namespace korva::ui
