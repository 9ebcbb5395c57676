#include "platform/ui/SpeedButton.h"

#include "platform/ui/DisabledLook.h"

#include <QEvent>
#include <QIcon>

namespace korva::ui {

SpeedButton::SpeedButton(QWidget *parent, const QString &name) : QToolButton(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void SpeedButton::setCaption(const QString &caption)
{
    setText(caption);
}

QString SpeedButton::caption() const
{
    return text();
}

void SpeedButton::setFlat(bool flat)
{
    setAutoRaise(flat);
}

void SpeedButton::setGlyph(const QPixmap &strip)
{
    m_glyphStrip = strip;
    updateIcon();
}

void SpeedButton::setNumGlyphs(int numGlyphs)
{
    m_numGlyphs = qMax(1, numGlyphs);
    updateIcon();
}

int SpeedButton::numGlyphs() const
{
    return m_numGlyphs;
}

void SpeedButton::setHint(const QString &hint)
{
    setToolTip(hint);
}

void SpeedButton::updateIcon()
{
    if (m_glyphStrip.isNull()) {
        setIcon(QIcon());
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    const int cellWidth = m_glyphStrip.width() / m_numGlyphs;
    const int cellHeight = m_glyphStrip.height();
    QIcon icon(m_glyphStrip.copy(0, 0, cellWidth, cellHeight));
    if (m_numGlyphs > 1)
        icon.addPixmap(m_glyphStrip.copy(cellWidth, 0, cellWidth, cellHeight), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(cellWidth, cellHeight));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void SpeedButton::click()
{
    Q_EMIT clicked(isChecked());
}

bool SpeedButton::event(QEvent *event)
{
    // Alt+letter clicks at once, not after Qt's animated press.
    if (event->type() == QEvent::Shortcut) {
        if (isEnabled() && isVisible())
            click();
        return true;
    }
    return QToolButton::event(event);
}

void SpeedButton::paintEvent(QPaintEvent *event)
{
    if (isEnabled()) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ToolButton,
                               DisabledLook::withCaptionColor(option, Qt::transparent));
    // Where the style puts the label of a tool button.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    QStyleOptionToolButton label = option;
    label.rect = style()
                     ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this)
                     .adjusted(frame, frame, -frame, -frame);
    DisabledLook::drawCaption(painter, QStyle::CE_ToolButtonLabel, label);
}

} // namespace korva::ui
