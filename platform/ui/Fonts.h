#pragma once

#include <QFlags>
#include <QFont>
#include <QString>

namespace korva::ui {

enum class FontStyle
{
    Bold = 0x1,
    Italic = 0x2,
    Underline = 0x4,
    StrikeOut = 0x8
};
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

// Maps the Windows fonts the screens name ("MS Sans Serif", "Tahoma", "Verdana", "Arial",
// "Arial Narrow", "Times New Roman") to the metric-compatible fonts installed here. Idempotent.
void installFontSubstitutions();
// A font given in points (Font.Size) or in pixels (a negative Font.Height).
QFont pointFont(const QString &family, int points, FontStyles styles = {});
QFont pixelFont(const QString &family, int pixels, FontStyles styles = {});
void setFontStyles(QFont &font, FontStyles styles);

} // namespace korva::ui
