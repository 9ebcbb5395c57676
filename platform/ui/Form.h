#pragma once

#include "platform/ui/FormTypes.h"

#include <QDialog>
#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>

namespace korva::ui {

// A window of the module: caption, client size, position, border, key preview, modal results and
// the create/show/close/destroy steps that screens bind as handlers.
//
// Create a form with Form::create<T>(owner) (or ModuleApplication::createForm<T>()) so that its
// create step runs once it is fully built; end it with dispose() or release() so that its destroy
// step runs while it is still whole. Forms owned by a form are disposed with it.
class Form : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form)

public:
    using Handler = std::function<void(QObject *sender)>;
    // Setting key to 0 swallows the key.
    using KeyDownHandler =
        std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers modifiers)>;
    // Setting key to the null character swallows the key.
    using KeyPressHandler = std::function<void(QObject *sender, QChar &key)>;
    using CloseHandler = std::function<void(QObject *sender, CloseAction &action)>;
    using CloseQueryHandler = std::function<void(QObject *sender, bool &canClose)>;

    // The owner becomes the Qt parent; the form stays a window of its own.
    explicit Form(QWidget *owner = nullptr);
    ~Form() override;

    template <typename T, typename... Args> static T *create(QWidget *owner, Args &&...args)
    {
        auto form = std::make_unique<T>(owner, std::forward<Args>(args)...);
        form->runCreateStep();
        return form.release();
    }

    // Runs the create step (guarded); create() and ModuleApplication::createForm() call it.
    void runCreateStep();
    // Runs the destroy step (guarded) and deletes the form now.
    void dispose();
    // Deletes the form once the current event has been handled; the destroy step runs then.
    void release();

    void setCaption(const QString &caption);
    QString caption() const;
    void setClientSize(int width, int height);
    QSize clientSize() const;
    void setBorderStyle(BorderStyle style);
    BorderStyle borderStyle() const;
    void setBorderIcons(BorderIcons icons);
    BorderIcons borderIcons() const;
    void setPosition(FormPosition position);
    FormPosition position() const;
    void setDesignedPosition(QPoint topLeft);
    void setColor(const QColor &color);
    void setKeyPreview(bool preview);
    bool keyPreview() const;

    void setOnCreate(Handler handler);
    void setOnShow(Handler handler);
    void setOnDestroy(Handler handler);
    void setOnClose(CloseHandler handler);
    void setOnCloseQuery(CloseQueryHandler handler);
    void setOnKeyDown(KeyDownHandler handler);
    void setOnKeyPress(KeyPressHandler handler);

    // Runs the show step (an exception leaves here, and the form is not shown), shows the form and
    // waits until a modal result ends the loop. Throws std::logic_error when already visible.
    ModalResult showModal();
    // Runs the show step (an exception leaves here) and shows the form without waiting.
    void showNonModal();
    bool isShownModal() const;

    ModalResult modalResult() const;
    // While shown modally, a result other than mrNone ends the loop, unless the close query or the
    // close step refuses; outside the modal loop it is only stored.
    void setModalResult(ModalResult result);

    // The control that has the focus on this form, or nullptr.
    QWidget *activeControl() const;
    // nullptr clears the focus.
    void setActiveControl(QWidget *control);
    // Moves the focus to the next (or previous) control in tab order, as Tab does, wrapping.
    void selectNext(bool forward = true);

    // Key preview steps, run by the key router before the focused control sees the key. They
    // return false when the key was swallowed.
    bool previewKeyDown(int &key, Qt::KeyboardModifiers modifiers);
    bool previewKeyPress(QChar &key);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public Q_SLOTS:
    void done(int result) override;
    void accept() override;
    void reject() override;

private:
    void applyWindowFlags();
    void applyClientSizePolicy();
    void centerOnScreen();
    void runShowStep();
    void runDestroyStep();
    void disposeOwnedForms();
    bool closeQuery();
    CloseAction runCloseStep(CloseAction action);
    void closeNonModal();

    BorderStyle m_borderStyle = BorderStyle::Sizeable;
    BorderIcons m_borderIcons =
        BorderIcon::SystemMenu | BorderIcon::Minimize | BorderIcon::Maximize;
    FormPosition m_position = FormPosition::Designed;
    bool m_keyPreview = false;
    bool m_shownModal = false;
    bool m_modalLoopRunning = false;
    bool m_showStepDone = false;
    bool m_destroyStepDone = false;
    ModalResult m_modalResult = mrNone;
    Handler m_onCreate;
    Handler m_onShow;
    Handler m_onDestroy;
    CloseHandler m_onClose;
    CloseQueryHandler m_onCloseQuery;
    KeyDownHandler m_onKeyDown;
    KeyPressHandler m_onKeyPress;
};

} // namespace korva::ui
