#pragma once

#include "platform/ui/Panel.h"

#include <QList>
#include <QPointer>

namespace korva::ui {

// A tool bar: its items side by side from the left, each as high as the buttons.
class ToolBar final : public Panel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolBar)

public:
    explicit ToolBar(QWidget *parent, const QString &name = {});

    void setButtonWidth(int width);
    int buttonWidth() const;
    void setButtonHeight(int height);
    int buttonHeight() const;
    void setFlat(bool flat);
    bool isFlat() const;

    // Appends an item; it keeps its width and takes the buttons' height.
    void addControl(QWidget *control);
    // Appends an empty divider of the given width.
    QWidget *addDivider(const QString &name, int width);
    QList<QWidget *> controls() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void arrange();

    QList<QPointer<QWidget>> m_controls;
    int m_buttonWidth = 23;
    int m_buttonHeight = 22;
    bool m_flat = false;
};

} // namespace korva::ui
