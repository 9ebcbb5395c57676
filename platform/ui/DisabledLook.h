#pragma once

#include "platform/ui/Colors.h"

#include <QIcon>
#include <QStyleOption>
#include <QStylePainter>

namespace korva::ui {

// How the classic platform draws a control that takes no input: greyed, its caption embossed (a
// highlight one pixel down and to the right, the shadow colour on top).
class DisabledLook
{
public:
    // The option with its captions' colour set (transparent for a pass without them).
    template <typename Option> static Option withCaptionColor(Option option, const QColor &color)
    {
        option.palette = captionPalette(option.palette, color);
        return option;
    }

    // Draws the caption of `label` (its rect the label's area) embossed; its picture, if any, is
    // left to the pass that drew the rest of the control.
    template <typename Option>
    static void drawCaption(QStylePainter &painter, QStyle::ControlElement element, Option label)
    {
        label.icon = blankIcon(label.iconSize);
        Option highlight = withCaptionColor(label, systemColor(SystemColor::clBtnHighlight));
        highlight.rect.translate(1, 1);
        painter.drawControl(element, highlight);
        painter.drawControl(element,
                            withCaptionColor(label, systemColor(SystemColor::clBtnShadow)));
    }

private:
    // `palette` with its captions' colour set; the same palette, and so the same cache key, for the
    // same palette and colour, as styles keep what they draw under that key.
    static QPalette captionPalette(const QPalette &palette, const QColor &color);
    // Takes the place of a picture, so that the caption keeps its place beside it.
    static QIcon blankIcon(const QSize &size);
};

} // namespace korva::ui
