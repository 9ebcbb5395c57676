#include "tests/support/DisplayCapture.h"

#include "tests/support/Rendering.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;
using korva::display::PictureDifference;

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

void settle(QWidget *window)
{
    if (QLayout *layout = window->layout())
        layout->activate();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

QString displayMismatch(QWidget *window, const QString &name, const QList<QWidget *> &above)
{
    if (!window || !window->isVisible())
        return u"%1: the window is not shown"_s.arg(name);
    if (!QTest::qWaitForWindowExposed(window))
        return u"%1: the window was never exposed"_s.arg(name);
    // What the window system shows lags the widgets by a flush and a round trip to the server.
    QImage shown, rendered;
    PictureDifference difference;
    const QDeadlineTimer deadline(settleTimeoutMs);
    do {
        settle(window);
        shown = display::shownOnScreen(window, above);
        rendered = display::fullRender(window, above);
        difference = display::comparePictures(shown, rendered);
        if (difference.isNoise())
            break;
        QTest::qWait(20);
    } while (!deadline.hasExpired());
    shown.save(displayPath(name));
    if (difference.isNoise())
        return {};
    rendered.save(displayPath(name + u"-render"_s));
    difference.marked.save(displayPath(name + u"-diff"_s));
    const QRect &area = difference.area;
    return u"%1: the display differs from a full render in %2 pixels within %3,%4 %5x%6 "
           "(see %7)"_s.arg(name)
               .arg(difference.pixels)
               .arg(area.x())
               .arg(area.y())
               .arg(area.width())
               .arg(area.height())
               .arg(displayPath(name + u"-diff"_s));
}

} // namespace korva::test
