#include "platform/guard/Guard.h"

#include <QtGlobal>

namespace korva {

namespace {
ExceptionHandler s_handler = nullptr;
}

void setExceptionHandler(ExceptionHandler handler) noexcept
{
    s_handler = handler;
}

void handleException(QObject *sender, const std::exception &error)
{
    // Nothing may leave here: the caller is a handler invoked from Qt's event loop.
    try {
        if (s_handler)
            s_handler(sender, error);
        else
            qCritical("%s", error.what());
    } catch (...) {
    }
}

} // namespace korva
