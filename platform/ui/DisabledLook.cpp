#include "platform/ui/DisabledLook.h"

#include <QPixmap>

namespace korva::ui {

QIcon DisabledLook::blankIcon(const QSize &size)
{
    if (size.isEmpty())
        return {};
    QPixmap blank(size);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

} // namespace korva::ui
