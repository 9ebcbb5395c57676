#include "platform/ui/Label.h"

#include "platform/ui/Colors.h"

namespace korva::ui {

Label::Label(QWidget *parent, const QString &name) : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setTransparent(true);
}

void Label::setCaption(const QString &caption)
{
    setText(caption);
    fitHeight();
}

QString Label::caption() const
{
    return text();
}

void Label::setTransparent(bool transparent)
{
    setAutoFillBackground(!transparent);
}

void Label::setColor(const QColor &color)
{
    setBackgroundColor(this, color);
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitHeight();
}

void Label::fitHeight()
{
    if (!m_autoSize)
        return;
    const int textHeight = wordWrap() ? heightForWidth(width()) : sizeHint().height();
    resize(width(), qMax(textHeight, fontMetrics().height()));
}

} // namespace korva::ui
