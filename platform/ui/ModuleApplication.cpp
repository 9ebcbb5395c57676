#include "platform/ui/ModuleApplication.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/KeyRouter.h"
#include "platform/ui/MessageDialog.h"

#include <QCoreApplication>

#include <stdexcept>

namespace korva::ui {

namespace {
ModuleApplication *s_current = nullptr;
}

ModuleApplication::ModuleApplication()
{
    setObjectName(QStringLiteral("Application"));
    s_current = this;
    installFontSubstitutions();
    KeyRouter::ensureInstalled();
}

ModuleApplication::~ModuleApplication()
{
    while (!m_owned.isEmpty()) {
        const QPointer<QObject> object = m_owned.takeLast();
        if (auto *form = qobject_cast<Form *>(object.data()))
            form->dispose();
        else
            delete object.data();
    }
    m_handle.reset();
    if (s_current == this) {
        s_current = nullptr;
        KeyRouter::uninstall();
    }
}

ModuleApplication *ModuleApplication::instance()
{
    return s_current;
}

void ModuleApplication::createHandle()
{
    if (m_handle)
        return;
    m_handle = std::make_unique<QWidget>();
    m_handle->setObjectName(QStringLiteral("ApplicationWindow"));
    m_handle->winId();
}

bool ModuleApplication::handleAllocated() const
{
    return m_handle != nullptr;
}

QWidget *ModuleApplication::handle() const
{
    return m_handle.get();
}

void ModuleApplication::adopt(QObject *object)
{
    if (object && !owns(object))
        m_owned.append(QPointer<QObject>(object));
}

bool ModuleApplication::owns(const QObject *object) const
{
    for (const QPointer<QObject> &owned : m_owned) {
        if (owned.data() == object)
            return object != nullptr;
    }
    return false;
}

void ModuleApplication::setOnException(ExceptionHandler handler)
{
    m_onException = std::move(handler);
}

bool ModuleApplication::hasOnException() const
{
    return static_cast<bool>(m_onException);
}

void ModuleApplication::handleException(QObject *sender, const std::exception &error)
{
    if (!m_onException) {
        showException(error);
        return;
    }
    try {
        m_onException(sender, error);
    } catch (const std::exception &hookError) {
        showException(hookError);
    } catch (...) {
        showException(std::runtime_error("Unknown exception"));
    }
}

void ModuleApplication::showException(const std::exception &error)
{
    MessageDialog::error(QString::fromUtf8(error.what()));
}

void ModuleApplication::processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace korva::ui
