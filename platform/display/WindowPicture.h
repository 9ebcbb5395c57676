#pragma once

#include <QImage>
#include <QList>
#include <QRect>

class QWidget;

// Pictures of a window: what the window system shows of it, and a full render of its widgets.
namespace korva::display {

// How far two pictures of one window differ, counting only pixels beyond anti-aliasing noise.
struct PictureDifference
{
    qsizetype pixels = 0;
    QRect area;
    // Both pictures' size, the differing pixels in red.
    QImage marked;

    bool isNoise() const;
};

// What the window system shows of the window, with the windows above drawn where they stand as
// it shows them. Null when it has nothing shown for the window.
QImage shownOnScreen(QWidget *window, const QList<QWidget *> &above = {});
// A fresh full render of the window (a widget grab), with the windows above drawn likewise.
QImage fullRender(QWidget *window, const QList<QWidget *> &above = {});
PictureDifference comparePictures(const QImage &shown, const QImage &rendered);

struct WindowPictures
{
    QImage shown;
    QImage rendered;
    PictureDifference difference;
};

// Waits until the window system shows the window, or the time is up.
bool waitUntilExposed(QWidget *window, int timeoutMs);
// Lets the window system catch up with the widgets (a flush, a round trip to the server) until
// what it shows agrees with a full render, or the time is up; the last pictures taken.
WindowPictures settledPictures(QWidget *window, const QList<QWidget *> &above, int timeoutMs);

} // namespace korva::display
