#include "platform/ui/Guard.h"

#include "platform/ui/ModuleApplication.h"

namespace korva::ui {

namespace {

void handleInModule(QObject *sender, const std::exception &error)
{
    if (ModuleApplication *application = ModuleApplication::instance())
        application->handleException(sender, error);
    else
        ModuleApplication::showException(error);
}

// While the form library is loaded, exceptions go to the application object's hook or the
// message box instead of the log.
struct HandlerInstallation
{
    HandlerInstallation() noexcept { setExceptionHandler(&handleInModule); }
    ~HandlerInstallation() { setExceptionHandler(nullptr); }
    HandlerInstallation(const HandlerInstallation &) = delete;
    HandlerInstallation &operator=(const HandlerInstallation &) = delete;
    HandlerInstallation(HandlerInstallation &&) = delete;
    HandlerInstallation &operator=(HandlerInstallation &&) = delete;
};

const HandlerInstallation s_installation;

} // namespace

} // namespace korva::ui
