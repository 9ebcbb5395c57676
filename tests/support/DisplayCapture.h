#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace korva::test {

// How far two pictures of one window differ, counting only pixels beyond anti-aliasing noise.
struct PictureDifference
{
    qsizetype pixels = 0;
    QRect area;
    // Both pictures' size, the differing pixels in red.
    QImage marked;

    bool isNoise() const;
};

// What the X server shows in the window's place on the screen (with whatever covers it).
QImage captureFromServer(const QWidget *window);
// A fresh full render of the window (a widget grab), with the windows above drawn where they stand.
QImage fullRender(QWidget *window, const QList<QWidget *> &above = {});
PictureDifference comparePictures(const QImage &shown, const QImage &rendered);

// Waits until what the server shows of the window agrees with a fresh full render, and keeps the
// capture as renders/display/<name>.png; when they still differ, also <name>-render.png and
// <name>-diff.png, and returns what differs (empty when they agree).
QString displayMismatch(QWidget *window, const QString &name, const QList<QWidget *> &above = {});

} // namespace korva::test

// Fails unless the X server shows the window (and the windows above it) as a full render does.
#define KORVA_VERIFY_DISPLAYED(window, name, ...)                                                  \
    do {                                                                                           \
        const QString mismatch = korva::test::displayMismatch(window, name, ##__VA_ARGS__);        \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));                                        \
    } while (false)
