#pragma once

#include "platform/ui/FormTypes.h"

#include <QString>

namespace korva::ui {

// The platform's standard message dialogs with a single OK button, shown modally. The text is shown
// exactly as given; the window's object name is "MessageDialog", its button's "OK".
class MessageDialog final
{
public:
    enum class Kind
    {
        Information,
        Warning,
        Error
    };

    static ModalResult information(const QString &text);
    static ModalResult warning(const QString &text);
    static ModalResult error(const QString &text);
    static ModalResult show(Kind kind, const QString &text);
    static QString caption(Kind kind);
};

} // namespace korva::ui
