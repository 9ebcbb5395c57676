#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace korva {

using ExceptionHandler = void (*)(QObject *sender, const std::exception &error);

// Makes handler the one that handleException calls; nullptr brings back the log message.
void setExceptionHandler(ExceptionHandler handler) noexcept;

// Hands an exception that left a handler to the installed handler, or writes it to the log
// (qCritical) when none is installed. Nothing leaves it.
void handleException(QObject *sender, const std::exception &error);

// Runs one handler of the module. An exception leaving it goes to handleException with its
// sender and never reaches Qt's event loop. Returns false when the handler threw.
template <typename F> bool guard(QObject *sender, F &&handler) noexcept
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const std::exception &error) {
        handleException(sender, error);
    } catch (...) {
        handleException(sender, std::runtime_error("Unknown exception"));
    }
    return false;
}

namespace detail {

// Calls a handler with the signal's arguments, with the sender alone, or with nothing,
// whichever it accepts (in that order).
template <typename Handler, typename... Args>
void invokeHandler(Handler &handler, QObject *sender, Args &&...args)
{
    if constexpr (std::is_invocable_v<Handler &, Args...>)
        std::invoke(handler, std::forward<Args>(args)...);
    else if constexpr (std::is_invocable_v<Handler &, QObject *>)
        std::invoke(handler, sender);
    else
        std::invoke(handler);
}

} // namespace detail

// Connects a signal to a handler that runs inside guard(); the connection lives as long as both
// sender and context. A handler may take the signal's arguments, the sender, or nothing.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connect(Sender *sender, Signal signal, const QObject *context,
                                Handler handler)
{
    QObject *senderObject = sender;
    return QObject::connect(sender, signal, context,
                            [senderObject, handler = std::move(handler)](auto &&...args) mutable {
                                guard(senderObject, [&] {
                                    detail::invokeHandler(handler, senderObject,
                                                          std::forward<decltype(args)>(args)...);
                                });
                            });
}

// The same for a member function of the receiver, e.g. connect(B_Sair, &SpeedButton::clicked,
// this, &TF_Single_Form5::B_SairClick) where B_SairClick takes the sender.
template <typename Sender, typename Signal, typename Receiver, typename Class, typename R,
          typename... Params>
requires std::is_base_of_v<Class, Receiver> QMetaObject::Connection
connect(Sender *sender, Signal signal, Receiver *receiver, R (Class::*method)(Params...))
{
    return connect(sender, signal, receiver,
                   std::bind_front(method, static_cast<Class *>(receiver)));
}

} // namespace korva
