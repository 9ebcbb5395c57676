/*
 * Changes a push button in two places: a shortcut clicks without delay, and the disabled look is
 * painted in two passes, first the button with a transparent caption, then the caption alone. An
 * enabled button is left to Qt's own painting.
 */
#include "platform/ui/Button.h"

#include "platform/ui/DisabledLook.h"

#include <QEvent>
#include <QIcon>

namespace korva::ui {

Button::Button(QWidget *parent, const QString &name) : QPushButton(parent)
{
    setObjectName(name);
}

void Button::setCaption(const QString &caption)
{
    setText(caption);
}

QString Button::caption() const
{
    return text();
}

void Button::setGlyph(const QPixmap &glyph)
{
    setIcon(QIcon(glyph));
    // Without this a picture larger than the style's icon size would be scaled down.
    setIconSize(glyph.size());
}

bool Button::event(QEvent *event)
{
    // Alt+letter clicks at once, not after Qt's animated press.
    if (event->type() == QEvent::Shortcut) {
        if (isEnabled() && isVisible())
            click();
        // Taken as handled even when disabled or hidden, so Qt's animated click does not follow.
        return true;
    }
    return QPushButton::event(event);
}

void Button::paintEvent(QPaintEvent *event)
{
    if (isEnabled()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton,
                        DisabledLook::withCaptionColor(option, Qt::transparent));
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    DisabledLook::drawCaption(painter, QStyle::CE_PushButtonLabel, label);
}

} // namespace korva::ui
