#include "tests/support/DisplayCapture.h"

#include "tests/support/Rendering.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace korva::test {

namespace {

constexpr int settleTimeoutMs = 3000;

QString displayPath(QString name)
{
    // Test data tags make the names: no blanks or colons in the files.
    name.replace(QRegularExpression(u"[^A-Za-z0-9_.-]+"_s), u"-"_s);
    const QString path = renderPath(u"display/"_s + name);
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

} // namespace

QString displayMismatch(QWidget *window, const QString &name, const QList<QWidget *> &above)
{
    if (!window || !window->isVisible())
        return u"%1: the window is not shown"_s.arg(name);
    if (!display::waitUntilExposed(window, settleTimeoutMs))
        return u"%1: the window was never exposed"_s.arg(name);
    const display::WindowPictures pictures =
        display::settledPictures(window, above, settleTimeoutMs);
    pictures.shown.save(displayPath(name));
    if (pictures.difference.isNoise())
        return {};
    pictures.rendered.save(displayPath(name + u"-render"_s));
    pictures.difference.marked.save(displayPath(name + u"-diff"_s));
    const QRect &area = pictures.difference.area;
    return u"%1: the display differs from a full render in %2 pixels within %3,%4 %5x%6 "
           "(see %7)"_s.arg(name)
               .arg(pictures.difference.pixels)
               .arg(area.x())
               .arg(area.y())
               .arg(area.width())
               .arg(area.height())
               .arg(displayPath(name + u"-diff"_s));
}

} // namespace korva::test
