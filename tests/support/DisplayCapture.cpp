#include "tests/support/DisplayCapture.h"

#include "tests/support/Rendering.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace korva::test {

namespace {

// A channel may differ this much where text edges are blended differently.
constexpr int channelNoise = 48;
// Scattered edge pixels of that kind; a missing panel or a stale text is far more.
constexpr qsizetype noisePixels = 24;
constexpr int settleTimeoutMs = 3000;

bool differs(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) > channelNoise || qAbs(qGreen(a) - qGreen(b)) > channelNoise ||
           qAbs(qBlue(a) - qBlue(b)) > channelNoise;
}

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

bool PictureDifference::isNoise() const
{
    return pixels <= noisePixels;
}

QImage captureFromServer(const QWidget *window)
{
    const QRect place = window->frameGeometry();
    QScreen *screen = window->screen();
    const QPoint origin = screen->geometry().topLeft();
    return screen
        ->grabWindow(0, place.x() - origin.x(), place.y() - origin.y(), place.width(),
                     place.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage fullRender(QWidget *window, const QList<QWidget *> &above)
{
    window->ensurePolished();
    QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    for (QWidget *over : above) {
        if (over && over->isVisible())
            painter.drawPixmap(over->frameGeometry().topLeft() - window->frameGeometry().topLeft(),
                               over->grab());
    }
    return picture;
}

PictureDifference comparePictures(const QImage &shown, const QImage &rendered)
{
    PictureDifference difference;
    const QSize size = rendered.size().expandedTo(shown.size());
    difference.marked = QImage(size, QImage::Format_RGB32);
    difference.marked.fill(Qt::white);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool inBoth = shown.valid(x, y) && rendered.valid(x, y);
            if (inBoth && !differs(shown.pixel(x, y), rendered.pixel(x, y))) {
                difference.marked.setPixel(x, y, qRgb(230, 230, 230) & rendered.pixel(x, y));
                continue;
            }
            ++difference.pixels;
            difference.area |= QRect(x, y, 1, 1);
            difference.marked.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    return difference;
}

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
        shown = captureFromServer(window);
        rendered = fullRender(window, above);
        difference = comparePictures(shown, rendered);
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
