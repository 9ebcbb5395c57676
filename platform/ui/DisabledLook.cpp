#include "platform/ui/DisabledLook.h"

#include <QHash>
#include <QPixmap>
#include <QPixmapCache>

#include <utility>

namespace korva::ui {

QPalette DisabledLook::captionPalette(const QPalette &palette, const QColor &color)
{
    // A palette changed anew on each paint has a new cache key each time, and the style would cache
    // a new picture of the control's face on every paint.
    static QHash<std::pair<qint64, QRgb>, QPalette> changed;
    const std::pair<qint64, QRgb> key(palette.cacheKey(), color.rgba());
    const auto found = changed.constFind(key);
    if (found != changed.cend())
        return *found;
    // Palettes that screens have since replaced are never asked for again.
    if (changed.size() >= 256)
        changed.clear();
    QPalette captions = palette;
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
        captions.setColor(role, color);
    changed.insert(key, captions);
    return captions;
}

QIcon DisabledLook::blankIcon(const QSize &size)
{
    if (size.isEmpty())
        return {};
    // The same picture on every paint: Qt's pixmap cache keeps an icon's disabled rendering under
    // its picture's key, so a new picture each time would add an entry to it on every paint.
    const QString key = QStringLiteral("korva-blank-%1x%2").arg(size.width()).arg(size.height());
    QPixmap blank;
    if (!QPixmapCache::find(key, &blank)) {
        blank = QPixmap(size);
        blank.fill(Qt::transparent);
        QPixmapCache::insert(key, blank);
    }
    return QIcon(blank);
}

} // namespace korva::ui
