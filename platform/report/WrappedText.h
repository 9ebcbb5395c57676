#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPaintDevice;

namespace korva::report {

// A text broken into lines of a given width, at word boundaries (anywhere inside a word longer than
// the line), keeping its own line breaks; lines can be drawn a range at a time.
class WrappedText
{
public:
    WrappedText(const QString &text, const QFont &font, qreal width, QPaintDevice *device);

    int lineCount() const { return m_layout.lineCount(); }
    qreal lineHeight(int line) const;
    qreal height() const;
    // Draws lines [from, to) with the first one's top at topLeft.
    void draw(QPainter &painter, const QPointF &topLeft, int from, int to) const;

private:
    QTextLayout m_layout;
};

} // namespace korva::report
