#pragma once

#include "platform/ui/Form.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

namespace korva::ui {

// The module's own application object (the host owns QApplication): owner of the load-time
// objects and non-modal screens, creator of forms, holder of the exception hook.
class ModuleApplication final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModuleApplication)

public:
    using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

    // Becomes the current instance; there is one per loaded module.
    ModuleApplication();
    // Disposes what it still owns, newest first, then stops being the current instance.
    ~ModuleApplication() override;

    // The current instance, or nullptr when none exists.
    static ModuleApplication *instance();

    // The hidden top-level window, created on demand; createHandle() does nothing if it exists.
    void createHandle();
    bool handleAllocated() const;
    QWidget *handle() const;

    // Takes ownership: the object is destroyed with the application object unless it goes first.
    void adopt(QObject *object);
    bool owns(const QObject *object) const;

    // Creates a form owned by the application object and runs its create step.
    template <typename T, typename... Args> T *createForm(Args &&...args)
    {
        auto form = std::make_unique<T>(nullptr, std::forward<Args>(args)...);
        adopt(form.get());
        form->runCreateStep();
        return form.release();
    }

    void setOnException(ExceptionHandler handler);
    bool hasOnException() const;
    // The hook when set, else the default display. A hook that throws gets the default display.
    void handleException(QObject *sender, const std::exception &error);
    // The default display: a standard error message box with the exception's message.
    static void showException(const std::exception &error);

    // Lets Qt dispatch every event already waiting, painting and input included.
    static void processMessages();

private:
    QList<QPointer<QObject>> m_owned;
    std::unique_ptr<QWidget> m_handle;
    ExceptionHandler m_onException;
};

} // namespace korva::ui
