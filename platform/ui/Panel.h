#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace korva::ui {

enum class BevelCut
{
    None,
    Lowered,
    Raised
};

// A panel: a filled area with an outer and an inner bevel, a border between them and a caption.
class Panel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Panel)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit Panel(QWidget *parent, const QString &name = {});

    void setCaption(const QString &caption);
    QString caption() const;
    void setAlignment(Qt::Alignment alignment);
    void setBevelOuter(BevelCut cut);
    void setBevelInner(BevelCut cut);
    void setBevelWidth(int width);
    void setBorderWidth(int width);
    void setColor(const QColor &color);
    QColor color() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateFrame();
    int frameWidth() const;

    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    BevelCut m_bevelOuter = BevelCut::Raised;
    BevelCut m_bevelInner = BevelCut::None;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
};

} // namespace korva::ui
