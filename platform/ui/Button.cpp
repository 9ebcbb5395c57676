#include "platform/ui/Button.h"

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
    setIconSize(glyph.size());
}

bool Button::event(QEvent *event)
{
    // Alt+letter clicks at once, not after Qt's animated press.
    if (event->type() == QEvent::Shortcut) {
        if (isEnabled() && isVisible())
            click();
        return true;
    }
    return QPushButton::event(event);
}

} // namespace korva::ui
