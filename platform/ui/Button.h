#pragma once

#include <QPixmap>
#include <QPushButton>

namespace korva::ui {

// A push button with a picture beside its caption. It takes the focus; Enter and Space click the
// focused button and Alt+letter clicks it at once.
class Button final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Button)

public:
    explicit Button(QWidget *parent, const QString &name = {});

    void setCaption(const QString &caption);
    QString caption() const;
    void setGlyph(const QPixmap &glyph);

protected:
    bool event(QEvent *event) override;
    // Disabled: greyed with an embossed caption.
    void paintEvent(QPaintEvent *event) override;
};

} // namespace korva::ui
