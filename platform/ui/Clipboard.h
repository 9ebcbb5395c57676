#pragma once

#include <QString>

namespace korva::ui {

// The system clipboard as text.
class Clipboard final
{
public:
    static void setText(const QString &text);
    static QString text();
};

} // namespace korva::ui
