#pragma once

#include "platform/display/WindowPicture.h"

#include <QList>
#include <QString>

class QWidget;

namespace korva::test {

// Waits until what the X server shows of the window (and of the windows above it) agrees with a
// fresh full render, and keeps the capture as renders/display/<name>.png; when they still
// differ, also <name>-render.png and <name>-diff.png, and returns what differs (empty when they
// agree).
QString displayMismatch(QWidget *window, const QString &name, const QList<QWidget *> &above = {});

} // namespace korva::test

// Fails unless the X server shows the window (and the windows above it) as a full render does.
#define KORVA_VERIFY_DISPLAYED(window, name, ...)                                                  \
    do {                                                                                           \
        const QString mismatch = korva::test::displayMismatch(window, name, ##__VA_ARGS__);        \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));                                        \
    } while (false)
