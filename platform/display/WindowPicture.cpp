#include "platform/display/WindowPicture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace korva::display {

namespace {

// A channel may differ this much where text edges are blended differently.
constexpr int channelNoise = 48;
// Scattered edge pixels of that kind; a missing panel or a stale text is far more.
constexpr qsizetype noisePixels = 24;

bool differs(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) > channelNoise || qAbs(qGreen(a) - qGreen(b)) > channelNoise ||
           qAbs(qBlue(a) - qBlue(b)) > channelNoise;
}

QImage shownPicture(const QWidget *window)
{
    if (!window->isVisible() || !window->screen())
        return {};
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Each window as its own picture, the ones above placed over the first where they stand.
template <typename Picture>
QImage composed(QWidget *window, const QList<QWidget *> &above, Picture picture)
{
    QImage result = picture(window);
    if (result.isNull())
        return result;
    QPainter painter(&result);
    for (QWidget *over : above) {
        if (over && over->isVisible())
            painter.drawImage(over->frameGeometry().topLeft() - window->frameGeometry().topLeft(),
                              picture(over));
    }
    return result;
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void catchUp(QWidget *window)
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

QImage shownOnScreen(QWidget *window, const QList<QWidget *> &above)
{
    return composed(window, above, [](const QWidget *one) { return shownPicture(one); });
}

QImage fullRender(QWidget *window, const QList<QWidget *> &above)
{
    return composed(window, above, [](QWidget *one) {
        one->ensurePolished();
        return one->grab().toImage().convertToFormat(QImage::Format_RGB32);
    });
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
                // The agreeing picture, faded, so the red shows where it is.
                const QRgb same = rendered.pixel(x, y);
                difference.marked.setPixel(x, y,
                                           qRgb(160 + qRed(same) * 3 / 8,
                                                160 + qGreen(same) * 3 / 8,
                                                160 + qBlue(same) * 3 / 8));
                continue;
            }
            ++difference.pixels;
            difference.area |= QRect(x, y, 1, 1);
            difference.marked.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    return difference;
}

bool waitUntilExposed(QWidget *window, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const auto exposed = [window] {
        return window->windowHandle() && window->windowHandle()->isExposed();
    };
    while (!exposed() && !deadline.hasExpired())
        pause(10);
    return exposed();
}

WindowPictures settledPictures(QWidget *window, const QList<QWidget *> &above, int timeoutMs)
{
    WindowPictures pictures;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        catchUp(window);
        pictures.shown = shownOnScreen(window, above);
        pictures.rendered = fullRender(window, above);
        pictures.difference = comparePictures(pictures.shown, pictures.rendered);
        if (pictures.difference.isNoise() || deadline.hasExpired())
            return pictures;
        pause(20);
    }
}

} // namespace korva::display
