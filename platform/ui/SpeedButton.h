#pragma once

#include <QPixmap>
#include <QToolButton>

namespace korva::ui {

// A flat button that never takes the focus, with a picture above its caption; "&" in the caption
// makes Alt+letter click it.
class SpeedButton final : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpeedButton)

public:
    explicit SpeedButton(QWidget *parent, const QString &name = {});

    void setCaption(const QString &caption);
    QString caption() const;
    void setFlat(bool flat);
    // A strip of numGlyphs() pictures side by side: normal, then disabled.
    void setGlyph(const QPixmap &strip);
    void setNumGlyphs(int numGlyphs);
    int numGlyphs() const;
    void setHint(const QString &hint);

    // A programmatic click: emits clicked() even while disabled or hidden.
    void click();

protected:
    bool event(QEvent *event) override;
    // Disabled: greyed with an embossed caption.
    void paintEvent(QPaintEvent *event) override;

private:
    void updateIcon();

    QPixmap m_glyphStrip;
    int m_numGlyphs = 1;
};

} // namespace korva::ui
