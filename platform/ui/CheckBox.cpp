/*
 * Lets clicked() follow changes made in code by relaying toggled(), and paints the disabled look
 * in two passes, box first and caption second. A change through nextCheckState(), the way Qt
 * handles a click, is not relayed, because Qt emits clicked() for it.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/DisabledLook.h"

namespace korva::ui {

CheckBox::CheckBox(QWidget *parent, const QString &name) : QCheckBox(parent)
{
    setObjectName(name);
    QObject::connect(this, &QAbstractButton::toggled, this, &CheckBox::emitProgrammaticClick);
}

void CheckBox::nextCheckState()
{
    // toggled() is emitted inside the base call, so the flag must be up around it; otherwise one
    // click would give clicked() twice.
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

void CheckBox::paintEvent(QPaintEvent *event)
{
    if (isEnabled()) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption is transparent in this pass, as drawCaption() paints it below.
    QStyleOptionButton box = DisabledLook::withCaptionColor(option, Qt::transparent);
    box.palette.setColor(QPalette::Base, systemColor(SystemColor::clBtnFace));
    box.palette.setColor(QPalette::Text, systemColor(SystemColor::clBtnShadow));
    painter.drawControl(QStyle::CE_CheckBox, box);
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    DisabledLook::drawCaption(painter, QStyle::CE_CheckBoxLabel, label);
}

} // namespace korva::ui
