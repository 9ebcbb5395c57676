/*
 * Breaks a text into lines once, in the constructor, and measures and draws from the stored
 * layout. Lines are stacked from y 0, so the other methods work from line positions.
 */
#include "platform/report/WrappedText.h"

#include <QPainter>
#include <QTextOption>

namespace korva::report {

namespace {

QString withLineSeparators(QString text)
{
    // The pair goes first, or it would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\n', QChar::LineSeparator);
    text.replace(u'\r', QChar::LineSeparator);
    return text;
}

} // namespace

WrappedText::WrappedText(const QString &text, const QFont &font, qreal width, QPaintDevice *device)
    : m_layout(withLineSeparators(text), font, device)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    // Keeps the layout data after endLayout() for the later drawing.
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        // The width comes first because the line's height is known only once it is filled.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout.endLayout();
}

qreal WrappedText::lineHeight(int line) const
{
    return m_layout.lineAt(line).height();
}

qreal WrappedText::height() const
{
    const int count = lineCount();
    if (count == 0)
        return 0;
    const QTextLine last = m_layout.lineAt(count - 1);
    return last.y() + last.height();
}

void WrappedText::draw(QPainter &painter, const QPointF &topLeft, int from, int to) const
{
    if (from >= to)
        return;
    const QPointF shift = topLeft - QPointF(0, m_layout.lineAt(from).y());
    for (int i = from; i < to; ++i)
        m_layout.lineAt(i).draw(&painter, shift);
}

} // namespace korva::report
