#include "platform/ui/Guard.h"

#include "platform/ui/ModuleApplication.h"

namespace korva::ui {

void handleException(QObject *sender, const std::exception &error)
{
    // Nothing may leave here: the caller is a handler invoked from Qt's event loop.
    try {
        if (ModuleApplication *application = ModuleApplication::instance())
            application->handleException(sender, error);
        else
            ModuleApplication::showException(error);
    } catch (...) {
    }
}

} // namespace korva::ui
