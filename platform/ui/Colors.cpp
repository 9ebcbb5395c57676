/*
 * Maps colour names to fixed RGB values, whatever the desktop's theme, and colours widgets through
 * their palettes. Both setters change a copy of the widget's palette and set it back, so the roles
 * they do not touch keep their colours.
 */
#include "platform/ui/Colors.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace korva::ui {

QColor systemColor(SystemColor color)
{
    // The default Windows scheme the screens were drawn with.
    switch (color) {
    case SystemColor::clBtnFace:
    case SystemColor::clMenu:
        return QColor(240, 240, 240);
    case SystemColor::clBtnShadow:
        return QColor(160, 160, 160);
    case SystemColor::clBtnHighlight:
    case SystemColor::clWindow:
    case SystemColor::clHighlightText:
        return QColor(255, 255, 255);
    case SystemColor::clBtnText:
    case SystemColor::clMenuText:
    case SystemColor::clWindowText:
    case SystemColor::clInfoText:
        return QColor(0, 0, 0);
    case SystemColor::clHighlight:
        return QColor(0, 120, 215);
    case SystemColor::clGrayText:
        return QColor(109, 109, 109);
    case SystemColor::clInfoBk:
        return QColor(255, 255, 225);
    }
    // Each enumerator has its case, so only a value cast from outside the enumeration gets this
    // invalid colour.
    return {};
}

void setBackgroundColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    // The casts accept subclasses too, so a table view or a text edit counts as a text box.
    const bool textBox = qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget) ||
                         qobject_cast<QAbstractScrollArea *>(widget);
    if (textBox) {
        palette.setColor(QPalette::Base, color);
    } else {
        palette.setColor(QPalette::Window, color);
        palette.setColor(QPalette::Button, color);
        // A plain child widget does not fill its background by itself, and the Window colour would
        // not show.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    // Labels, text boxes and buttons draw their text from different roles, so setting all three
    // serves any of them.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace korva::ui
