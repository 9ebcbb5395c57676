#pragma once

#include <QColor>

class QWidget;

namespace korva::ui {

// The Windows system colours the screens name, mapped once to the classic default scheme.
enum class SystemColor
{
    clBtnFace,
    clBtnShadow,
    clBtnHighlight,
    clBtnText,
    clMenu,
    clMenuText,
    clWindow,
    clWindowText,
    clHighlight,
    clHighlightText,
    clGrayText,
    clInfoBk,
    clInfoText
};

QColor systemColor(SystemColor color);
// The fixed colours the screens name.
inline QColor clNavy()
{
    return QColor(0, 0, 128);
}
inline QColor clWhite()
{
    return QColor(255, 255, 255);
}
inline QColor clBlack()
{
    return QColor(0, 0, 0);
}
inline QColor clGray()
{
    return QColor(128, 128, 128);
}
inline QColor clSilver()
{
    return QColor(192, 192, 192);
}

// A filled background of the colour (the control's Color); for text boxes the text area.
void setBackgroundColor(QWidget *widget, const QColor &color);
// The colour of the control's text (its Font.Color), inherited by its children.
void setTextColor(QWidget *widget, const QColor &color);

} // namespace korva::ui
