#include "platform/ui/Fonts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace korva::ui {

void installFontSubstitutions()
{
    struct Substitution
    {
        const char16_t *family;
        QStringList replacements;
    };
    const Substitution substitutions[] = {
        {u"MS Sans Serif", {u"Liberation Sans"_s, u"DejaVu Sans"_s}},
        {u"Arial", {u"Liberation Sans"_s, u"DejaVu Sans"_s}},
        {u"Arial Narrow", {u"Liberation Sans Narrow"_s, u"DejaVu Sans Condensed"_s}},
        {u"Tahoma", {u"Liberation Sans"_s, u"DejaVu Sans"_s}},
        {u"Verdana", {u"DejaVu Sans"_s, u"Liberation Sans"_s}},
        {u"Times New Roman", {u"Liberation Serif"_s, u"DejaVu Serif"_s}},
        {u"Courier New", {u"Liberation Mono"_s, u"DejaVu Sans Mono"_s}},
    };
    for (const Substitution &substitution : substitutions) {
        const QString family = QString::fromUtf16(substitution.family);
        if (QFont::substitutes(family).isEmpty())
            QFont::insertSubstitutions(family, substitution.replacements);
    }
}

void setFontStyles(QFont &font, FontStyles styles)
{
    font.setBold(styles.testFlag(FontStyle::Bold));
    font.setItalic(styles.testFlag(FontStyle::Italic));
    font.setUnderline(styles.testFlag(FontStyle::Underline));
    font.setStrikeOut(styles.testFlag(FontStyle::StrikeOut));
}

QFont pointFont(const QString &family, int points, FontStyles styles)
{
    QFont font(family);
    font.setPointSize(points);
    setFontStyles(font, styles);
    return font;
}

QFont pixelFont(const QString &family, int pixels, FontStyles styles)
{
    QFont font(family);
    font.setPixelSize(pixels);
    setFontStyles(font, styles);
    return font;
}

} // namespace korva::ui
