#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace korva::ui {

// Gives every key pressed in the module's windows the order of the original platform: the nearest
// context menu shortcut from the focused control up to its window, the form's key preview, the
// control's own key handlers, and only then the control itself.
class KeyRouter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyRouter)

public:
    // Installs the one router on the application (once).
    static void ensureInstalled();
    // Removes it again: its code must not outlive a module that is unloaded.
    static void uninstall();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyRouter();
    bool isPropagationOfLastKey(const QEvent *event, const QWidget *receiver) const;
    // Returns true when the key was consumed.
    bool route(QWidget *receiver, QKeyEvent *event);

    const QEvent *m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace korva::ui
