#pragma once

#include <QLabel>

namespace korva::ui {

// A plain-text caption; transparent by default, optionally wrapping. Mouse events are bound
// through ControlEvents.
class Label : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Label)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit Label(QWidget *parent, const QString &name = {});

    void setCaption(const QString &caption);
    QString caption() const;
    // An opaque label fills its rectangle with its colour.
    void setTransparent(bool transparent);
    void setColor(const QColor &color);
    // An auto-sized label grows or shrinks to its caption's height at its width (at least a line).
    void setAutoSize(bool autoSize);

private:
    void fitHeight();

    bool m_autoSize = false;
};

} // namespace korva::ui
